// The actions behind the navigation items: print runs and the parked day box, the font
// prompts, the data and code files in the text editor, the chart sort, help and the About box.
#include "main_window_fixture.h"

#include "forms/about_box.h"
#include "accounting/workbench/data_files.h"
#include "accounting/workbench/font_prompt.h"
#include "button/command.h"
#include "common/gbk.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "tests/support/help_cases.h"
#include "tests/support/modal_window.h"

#include <QLabel>

#include <functional>

using namespace mainwindowtest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;

namespace {
// Runs `inside` once the About box that `open` shows modally is up.
void WithAboutBox(const std::function<void()>& open, const std::function<void(frmAbout*)>& inside)
{
    // WithModal reports by its result whether the box came up. QVERIFY in a void helper returns
    // from the helper alone, so a failure here is recorded but the calling test goes on with its
    // next statement.
    QVERIFY(testfiles::WithModal<frmAbout>(open, inside));
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a failed comparison
// tells an absent file from an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

// Tests that press an item build their own Suite and start a form from it, so the day box, the
// font sizes and the print flag start afresh each time. Items are pressed through RunItem with a
// group and an item number, and the dialogs they raise are answered by a ScriptedDialogs queued
// beforehand.
class TestReportActions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name, once, before the first test. The version is set on the
    // whole application, so it is in place before an About box opens.
    void initTestCase()
    {
        // A program version of 3.01.0001 reads 3.1.1 in the About box.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.01.0001"));
    }

    void printRunsParkTheDayBox()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        RunItem(*form, 1, 1);
        QLineEdit* day = DayBox(*form);
        QStringList during;
        ReportActions& a = form->Actions();
        // The real printing and windows are replaced by stubs that note what the day box holds
        // while they run. The print stub reads the flag before clearing it, so the note shows how
        // the run was entered.
        a.PrintPingZheng = [&] {
            during << QStringLiteral("print %1 %2").arg(day->text()).arg(suite.state.BuDaYinBol ? "silent" : "asked");
            suite.state.BuDaYinBol = false;
        };
        a.ShowYingShouKuan = [&] { during << QStringLiteral("window %1").arg(day->text()); };
        a.KuCunZhunBei = [&] { during << QStringLiteral("export %1").arg(day->text()); };

        ScriptedDialogs dialogs;
        // One answer is queued for all three items below, and the record count at the end must
        // still be one, so no second dialog may appear in the whole sequence.
        day->setText(QStringLiteral("5"));
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 2);
        QCOMPARE(day->text(), QStringLiteral("5"));

        // A value other than the 5 used before shows that the box gets back what it held when this
        // item was pressed, not something left over from the earlier run.
        day->setText(QStringLiteral("9"));
        RunItem(*form, 2, 2);
        QCOMPARE(day->text(), QStringLiteral("9"));

        // The stock export runs after the silent pass, with the day box as it was.
        day->setText(QStringLiteral("5"));
        RunItem(*form, 2, 11);
        QCOMPARE(day->text(), QStringLiteral("5"));
        // The stubs see 12 while the user's day is parked. Item 1,2 gives the first entry and 2,2
        // the second. Item 2,11 gives the last two: its print still sees 12, but the export
        // already sees the 5 put back.
        QCOMPARE(during, (QStringList{"print 12 asked", "window 12", "print 12 silent", "export 5"}));
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(form->RiQiBianLiang, QStringLiteral("0"));
    }

    void yearToDateRunsDoNotNest()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        ReportActions& a = form->Actions();
        QStringList seen;
        a.MakeYingShouMingXiZhang = [&] { seen << QStringLiteral("receivable %1").arg(form->YingShouYingFuBenNianLeiJiBol); };
        a.MakeYingFuMingXiZhang = [&] { seen << QStringLiteral("payable %1").arg(form->YingShouYingFuBenNianLeiJiBol); };
        // The stub stands in for the year-to-date run: it raises the flag, calls the two detail
        // actions through the form as a run would, and lowers the flag again. Both inner stubs
        // read the flag during the call, hence the 1 in each entry.
        a.MakeBenNianLeiJi = [&] {
            form->YingShouYingFuBenNianLeiJiBol = true;
            form->YingShouMingXiAction();
            form->YingFuMingXiAction();
            form->YingShouYingFuBenNianLeiJiBol = false;
        };
        DayBox(*form)->setText(QStringLiteral("7"));
        RunItem(*form, 2, 12);
        QCOMPARE(seen, (QStringList{"receivable 1", "payable 1"}));
        // A single run hands the day back, but here two actions are started inside another. The 7
        // is not restored and the box ends empty.
        QVERIFY(DayBox(*form)->text().isEmpty());
    }

    void fontPrompts_data()
    {
        // Item 5 sets DaZiTi, which starts at 8, and item 6 sets XiaoZiTi, which starts at 6. A
        // row that keeps the size therefore expects 8 or 6.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("answer");  // "<cancel>" cancels
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("warned");
        QTest::newRow("big 10") << 5 << "10" << 10 << false;
        QTest::newRow("big zero keeps") << 5 << "0" << 8 << false;
        QTest::newRow("big empty keeps") << 5 << "" << 8 << false;
        QTest::newRow("big cancel keeps") << 5 << "<cancel>" << 8 << false;
        QTest::newRow("half to even down") << 5 << "10.5" << 10 << false;
        // 7.5 goes to the even neighbour 8, which is also the starting size. The row above is the
        // one that rules out ordinary rounding up, since 10.5 would then give 11.
        QTest::newRow("half to even up") << 5 << "7.5" << 8 << false;
        QTest::newRow("leading number") << 5 << "12磅" << 12 << false;
        // Text without leading digits behaves like zero or an empty answer: the size stays and no
        // warning follows.
        QTest::newRow("not a number") << 5 << "大" << 8 << false;
        QTest::newRow("negative") << 5 << "-3" << 8 << true;
        QTest::newRow("absurd") << 5 << "500" << 8 << true;
        // 0.4 is not the zero that is quietly ignored. It becomes zero only by rounding, and so it
        // is warned about like -3 and 500.
        QTest::newRow("rounds to zero") << 5 << "0.4" << 8 << true;
        QTest::newRow("small 9") << 6 << "9" << 9 << false;
        QTest::newRow("small empty keeps") << 6 << "" << 6 << false;
    }
    void fontPrompts()
    {
        QFETCH(int, item);
        QFETCH(QString, answer);
        QFETCH(int, size);
        QFETCH(bool, warned);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        ScriptedDialogs dialogs;
        // Cancelling and confirming an empty box are separate cases, so cancelling needs a marker
        // that no row uses as typed text.
        if (answer == QStringLiteral("<cancel>"))
            dialogs.cancelInput();
        else
            dialogs.input(answer);
        // The warning is a second dialog after the prompt, so only the warned rows queue an answer
        // for it and expect two records.
        if (warned)
            dialogs.answer(Answer::Ok);
        RunItem(*form, 1, item);
        const platform::DialogRecord& prompt = dialogs.records().first();
        QCOMPARE(prompt.kind, platform::DialogRecord::Kind::Input);
        QCOMPARE(prompt.text, QStringLiteral("请输入要打印的字体规格!"));
        QCOMPARE(prompt.title, QStringLiteral("字体"));
        QCOMPARE(prompt.defaultText, item == 5 ? QStringLiteral("8") : QStringLiteral("6"));
        QCOMPARE(int(item == 5 ? suite.state.DaZiTi : suite.state.XiaoZiTi), size);
        QCOMPARE(dialogs.records().size(), warned ? 2 : 1);
    }

    void editorItemsOpenTheirFiles_data()
    {
        // Items 1 and 2 open files of the current period, the 上月 items those of the previous one,
        // and the code items those in 代码. Number 4 is left out because it sorts the chart instead
        // of opening an editor.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("file");  // under the program folder
        QTest::newRow("凭证内容") << 1 << "2027年1月/SR";
        QTest::newRow("进销项税金内容") << 2 << "2027年1月/JX";
        QTest::newRow("会计科目") << 3 << "代码/DaiMa";
        QTest::newRow("上月应收款数据") << 5 << "2026年12月/YSK";
        QTest::newRow("应收款公司代码") << 6 << "代码/公司代码_应收款";
        QTest::newRow("上月应付款数据") << 7 << "2026年12月/YFK";
        QTest::newRow("应付款公司代码") << 8 << "代码/公司代码_应付款";
        QTest::newRow("上月明细账数据") << 9 << "2026年12月/MXZ";
        QTest::newRow("明细账科目") << 10 << "代码/公司代码_科目";
        QTest::newRow("上月平衡表数据") << 11 << "2026年12月/PHB";
        QTest::newRow("上月损益表数据") << 12 << "2026年12月/损益表本年累计数";
        QTest::newRow("损益表代码") << 13 << "代码/损益表代码";
        QTest::newRow("借方代码") << 14 << "代码/借方_DaiMa";
        QTest::newRow("贷方代码") << 15 << "代码/贷方_DaiMa";
        QTest::newRow("借方_贷方代码") << 16 << "代码/借方_贷方_DaiMa";
        QTest::newRow("合并代码") << 17 << "代码/HeBing";
    }
    void editorItemsOpenTheirFiles()
    {
        QFETCH(int, item);
        QFETCH(QString, file);
        Suite suite;  // 5 January 2027: the previous period is December 2026
        auto form = suite.start();
        QVERIFY(form);
        qputenv("QUILLET_EDITOR", "/opt/fake/editor");
        CapturedProcesses processes;
        ScriptedDialogs dialogs;
        RunItem(*form, 3, item);
        // Cleared before the checks, because a failing QCOMPARE leaves the function at once and
        // the variable would stay set for the tests that follow.
        qunsetenv("QUILLET_EDITOR");
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts.first().program, QStringLiteral("/opt/fake/editor"));
        // One argument, the full path, blanks and all.
        QCOMPARE(processes.starts.first().arguments, QStringList{suite.path(file)});
        // Makes sure the path really has a blank in it, without which the check above would not
        // show that a path with blanks stays one argument.
        QVERIFY(suite.path(file).contains(QLatin1Char(' ')));
        QVERIFY(dialogs.records().isEmpty());
        QVERIFY(form->Cover()->isVisible());
    }

    void sortItemRewritesTheChart()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        QByteArray chart;
        // The codes are written in falling order with five blanks before each name. The sorted
        // file below has six, so the sort lays out the lines anew as well as reordering them.
        QVERIFY(common::ToGbk(QStringLiteral(" 102     银行存款\r\n 101     现金\r\n"), chart));
        QFile f(suite.path(QStringLiteral("代码/DaiMa")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(chart);
        // Closing writes out the buffered bytes, so the item finds the whole chart on disk.
        f.close();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        RunItem(*form, 3, 4);
        QCOMPARE(dialogs.records().first().text, QStringLiteral("恭喜你排序完毕!"));
        QCOMPARE(dialogs.records().first().title, QStringLiteral("提示"));
        QCOMPARE(dialogs.records().first().icon, platform::Icon::None);
        QByteArray sorted;
        QVERIFY(common::ToGbk(QStringLiteral(" 101      现金\r\n 102      银行存款\r\n"), sorted));
        QCOMPARE(ReadBytes(suite.path(QStringLiteral("代码/DaiMa"))), sorted);
    }

    void dataFilePathsFollowThePeriods()
    {
        // In March the previous period is February of the same year.
        QCOMPARE(DataFilePath(DataFile::ShangQiPHB, "/b", QStringLiteral("2026年3月"), QStringLiteral("2026年2月")),
                 QStringLiteral("/b/2026年2月/PHB"));
        // The same two periods are passed as above, but SR takes the first and ShangQiPHB the
        // second, so mixing them up would fail one of the two checks.
        QCOMPARE(DataFilePath(DataFile::SR, "/b", QStringLiteral("2026年3月"), QStringLiteral("2026年2月")),
                 QStringLiteral("/b/2026年3月/SR"));
    }

    void helpItemOpensTheHelp_data() { testfiles::AddHelpRows(); }
    void helpItemOpensTheHelp()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        testfiles::CheckHelpButton(suite.root(), [&] { RunItem(*form, 4, 2); });
    }

    void helpOutsideTheInstallFolder()
    {
        // Run from a folder of another name, the message names the folder it was run from.
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // The help page is put in place first, so the message can only come from the folder's name
        // and not from a missing page.
        testfiles::LayOutHelp(suite.root(), {QStringLiteral("help/index.html")});
        CapturedDesktop desktop;
        ScriptedDialogs dialogs;
        platform::SetProgramFolder(suite.root());
        dialogs.answer(Answer::Ok);
        RunItem(*form, 4, 2);
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 QStringList{QStringLiteral("提示|找不到帮助：程序文件夹\n") + suite.root() +
                             QStringLiteral("\n不在名为“手工帐Ledrin”的文件夹里。")});
    }

    void aboutBoxShowsTheSystemAndParksTheDay()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        RunItem(*form, 1, 1);
        DayBox(*form)->setText(QStringLiteral("5"));
        QString dayInside;
        WithAboutBox([&] { RunItem(*form, 4, 1); },
                     [&](frmAbout* about) {
                         // Read while the box is open, because the day box changes once it closes,
                         // and kept in a variable of the test for the comparison afterwards.
                         dayInside = DayBox(*form)->text();
                         QCOMPARE(about->windowTitle(), QStringLiteral("关于本系统 "));
                         QCOMPARE(about->lblTitle()->text(), QStringLiteral("手工帐Ledrin系统"));
                         QCOMPARE(about->lblVersion()->text(), QStringLiteral("    版本 3.1.1"));
                         QCOMPARE(about->lblDescription()->text(), QStringLiteral("基础类应用程序"));
                         QCOMPARE(about->cmdOK()->Caption(), QStringLiteral("确    定"));
                         QCOMPARE(about->cmdSysInfo()->Caption(), QStringLiteral("系统信息"));
                         QVERIFY(!about->Image1()->pixmap().isNull());
                         // Hiding the box ends its modal run, which lets WithAboutBox return.
                         QTest::mouseClick(about->cmdOK(), Qt::LeftButton);
                         QVERIFY(!about->isVisible());
                     });
        QCOMPARE(dayInside, QStringLiteral("12"));
        // OK ends the run and the unloading ends it again: the day box is empty.
        QVERIFY(DayBox(*form)->text().isEmpty());
        QVERIFY(form->Cover()->isVisible());

        // Closed with the title bar's button, the box ends the run once: the day comes back.
        DayBox(*form)->setText(QStringLiteral("5"));
        WithAboutBox([&] { RunItem(*form, 4, 1); }, [&](frmAbout* about) { QVERIFY(about->close()); });
        QCOMPARE(DayBox(*form)->text(), QStringLiteral("5"));
    }
};

// The forms are widgets and need a full QApplication, which this macro creates. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReportActions)
#include "test_report_actions.moc"
