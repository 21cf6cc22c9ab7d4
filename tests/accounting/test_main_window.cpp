// Ledrin's start-up and main window: period folders, the load step, the menu bar and its
// navigation list, the dispatch of items, the banner, and closing.
#include "main_window_fixture.h"
#include "entry_test_support.h"

#include "accounting/workbench/nav_menus.h"
#include "accounting/workbench/report_actions.h"
#include "accounting/workbench/voucher_store.h"
#include "common/file_io.h"
#include "platform/processes.h"
#include "platform/winlook.h"

#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QTimer>

#include <algorithm>

using namespace mainwindowtest;
using platform::Answer;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUpCreatesPeriodFoldersAndLoads()
    {
        Suite suite;
        QVERIFY(suite.ok());
        // Both sizes get a value that the start must replace, with 8 and 6. Left alone, they could
        // pass the checks below without the start having set them.
        suite.state.DaZiTi = 20;
        suite.state.XiaoZiTi = 20;
        auto form = suite.start();
        QVERIFY(form);
        QCOMPARE(suite.state.BenQi, QStringLiteral("2027年1月"));
        // January is the case worth testing for the previous period: the month wraps to 12 and the
        // year goes down with it, from 2027年1月 to 2026年12月.
        QCOMPARE(suite.state.ShangQi, QStringLiteral("2026年12月"));
        QVERIFY(QFileInfo(suite.path(QStringLiteral("2027年1月"))).isDir());
        QVERIFY(QFileInfo(suite.path(QStringLiteral("2026年12月"))).isDir());

        QCOMPARE(form->windowTitle(), QStringLiteral("Ledrin"));
        QCOMPARE(suite.state.DaZiTi, qint16(8));
        QCOMPARE(suite.state.XiaoZiTi, qint16(6));
        QVERIFY(form->Cover()->isVisible());
        QVERIFY(!form->NavList()->isVisible());
        QCOMPARE(form->CurrentMenu, 0);
        QCOMPARE(form->Banner()->text(), QStringLiteral("手工帐Ledrin系统"));
        // More than one frame shows that an animation was really read, not just that a QMovie
        // object was made.
        QVERIFY(form->AnimatedPicture()->movie() && form->AnimatedPicture()->movie()->frameCount() > 1);
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(!form->Image2()->pixmap().isNull());
        QCOMPARE(form->MenuBar()->MenuCount(), 4);
        QCOMPARE(form->MenuBar()->MenuCaption(4), QStringLiteral("帮  助"));
        QVERIFY(DayBox(*form)->text().isEmpty());
        QCOMPARE(form->Grid()->Label10()->text(), QStringLiteral("1"));  // no voucher store yet
    }

    // The grid under the cover is built when something first needs it: until then the window
    // keeps the next entry number and parks the day as the grid's day box would; a grid built
    // inside a print run shows the parked day, lies behind everything and has its company
    // pickers; voucher entry builds it uncovered.
    void gridIsBuiltWhenFirstNeeded()
    {
        Suite suite;
        auto form = suite.startWithActions();
        QVERIFY(form);
        QVERIFY(!form->GridBuilt());
        // A print run begun and ended with no grid must not build one. The day then passes through
        // RiQiBianLiang instead of a day box, and is the text "0" once the run is over.
        form->BeginPrintRun();
        form->EndPrintRun();
        QVERIFY(!form->GridBuilt());
        QCOMPARE(form->RiQiBianLiang, QStringLiteral("0"));

        // Here the grid comes into being between Begin and End, when DayBox asks for it. It must
        // take over the day of the run, 12, and End must then empty the box again, as it would for
        // a grid that had been there from the start.
        form->BeginPrintRun();
        QCOMPARE(DayBox(*form)->text(), QStringLiteral("12"));
        form->EndPrintRun();
        QCOMPARE(DayBox(*form)->text(), QString());
        VoucherGrid* grid = form->Grid();
        QCOMPARE(grid->Label10()->text(), QStringLiteral("1"));
        QVERIFY(grid->OpenCompanyPicker);
        // isVisible() stays true for a widget that lies under another one, so it cannot tell
        // whether the user sees the grid. Covered() answers that, and both are checked.
        QVERIFY(grid->isVisible() && grid->Covered());
        // Qt keeps child widgets in stacking order, the lowest first. The grid is built after its
        // siblings and would normally land on top of them, the cover included, so it has to be
        // first in this list.
        QCOMPARE(form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first(), grid);

        Suite other;
        auto entry = other.start();
        QVERIFY(entry);
        // NavItemClick takes just the item number and reads the menu from CurrentMenu, so the menu
        // is set first. This goes round the menu bar and shows that the item alone builds and
        // uncovers the grid.
        entry->CurrentMenu = 1;
        entry->NavItemClick(1);
        QVERIFY(entry->GridBuilt() && !entry->Grid()->Covered());
        QCOMPARE(QApplication::focusWidget(), DayBox(*entry));
    }

    // Positions are given in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so
    // the menu bar's left of -210 is 14 pixels outside the window and its height of 375 is 25
    // pixels.
    void controlsSitWhereTheWindowPlacesThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("twips");  // left, top, width, height
        QTest::newRow("menu bar") << "xpMenus1" << QList<int>{-210, 0, 8415, 375};
        QTest::newRow("cover") << "Picture1" << QList<int>{15, 390, 8160, 6795};
        QTest::newRow("banner") << "Text6" << QList<int>{4875, 0, 3540, 375};
        QTest::newRow("animated picture") << "Gif89a1" << QList<int>{4530, -30, 405, 405};
    }
    void controlsSitWhereTheWindowPlacesThem()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, twips);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        auto* w = form->findChild<QWidget*>(name);
        QVERIFY(w);
        // Each of the four numbers is converted by itself, so width and height are rounded on
        // their own and not worked out from rounded edges.
        QCOMPARE(w->geometry(), QRect(platform::Twips(twips[0]), platform::Twips(twips[1]), platform::Twips(twips[2]),
                                      platform::Twips(twips[3])));
        if (name == QStringLiteral("Text6")) {
            // VbColor takes blue in the high byte and red in the low one. 0xFFC0C0 is therefore a
            // light blue ground and 0xFF0000 a pure blue text, not pink and red.
            QCOMPARE(w->palette().color(QPalette::Base), platform::VbColor(0xFFC0C0));
            QCOMPARE(w->palette().color(w->foregroundRole()), platform::VbColor(0xFF0000));
        }
    }

    void startersHoldTheFixedAccounts()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        const LedrinState& s = suite.state;
        QVERIFY(s.KeMuShu > 30);
        // The account codes are counted from 1: element 0 is not an account, and the KeMuShu codes
        // sit at 1 to KeMuShu. With 40 accounts the copy runs from element 1 up to and including
        // 40, so whatever the vector holds beyond the count stays out.
        const auto codes = std::vector<qint32>(s.KeMuDaiHao.begin() + 1, s.KeMuDaiHao.begin() + 1 + s.KeMuShu);
        // A count of exactly one catches a doubled account as well as a missing one.
        for (qint32 fixed : {101, 102, 122, 204, 221})
            QVERIFY2(std::count(codes.begin(), codes.end(), fixed) == 1, qPrintable(QString::number(fixed)));
        // Account 135 is looked for by the start of its decimal text, so a longer code such as
        // 1351 would do as well as 135 itself.
        QVERIFY(std::any_of(codes.begin(), codes.end(), [](qint32 c) { return QString::number(c).startsWith("135"); }));
        // The chart ships sorted: the tax accounts close it.
        QCOMPARE(codes.at(codes.size() - 2), 298);
        QCOMPARE(codes.back(), 299);
        QCOMPARE(s.YingShouGongSiShu, 0);
        QCOMPARE(s.YingFuGongSiShu, 0);
    }

    void missingCodeTableEndsTheStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("chart") << QStringLiteral("DaiMa");
        QTest::newRow("receivable") << QStringLiteral("公司代码_应收款");
        QTest::newRow("payable") << QStringLiteral("公司代码_应付款");
        QTest::newRow("detail ledger") << QStringLiteral("公司代码_科目");
    }
    // The start is done by hand here, periods first and then the form, because the result of
    // Load() is what is tested. One answer is queued and one box expected: the start stops at the
    // missing table, and its message has to name the file.
    void missingCodeTableEndsTheStart()
    {
        QFETCH(QString, file);
        Suite suite;
        QVERIFY(QFile::remove(suite.path(QStringLiteral("代码/") + file)));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        PreparePeriods(suite.state);
        Form1 form(suite.state);
        QVERIFY(!form.Load());
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY2(dialogs.records().first().text.contains(file), qPrintable(dialogs.records().first().text));
    }

    void unreadableVoucherStoreIsReportedAtStart()
    {
        Suite suite;
        // The period folder is normally made by the start, which has not run yet. Opening a QFile
        // for writing does not create folders, so the folder must be there before the store is
        // written.
        QDir().mkpath(suite.path(QStringLiteral("2027年1月")));
        QFile store(suite.path(QStringLiteral("2027年1月/SR")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        // One line that does not have the form of a voucher is enough to make the store
        // unreadable.
        store.write("x\r\n");
        store.close();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        auto form = suite.start();
        QVERIFY(form);  // the program goes on; only saving is refused
        QTRY_COMPARE(dialogs.records().size(), 1);  // as soon as the window shows
        QVERIFY2(dialogs.records().first().text.contains(QStringLiteral("不能保存新凭证")),
                 qPrintable(dialogs.records().first().text));
    }

    // A save cut off between SR and JX (here: the JX append failed and SR could not be cut
    // back, as after a kill) is undone at the next start, which says so once.
    void startUpUndoesACutOffSave()
    {
        // The folder first gets an SR with one complete voucher and no JX. A second voucher is
        // then appended with the faults set, and the start has to bring back exactly this first
        // state.
        Suite suite;
        const QString period = suite.path(QStringLiteral("2027年1月"));
        QDir().mkpath(period);
        const QByteArray sr = "2     1     1201\r\n       101                   a              100.00"
                              "                                        \r\n       102                   b"
                              "                                  100.00                    \r\n100.00     100.00\r\n";
        QFile f(period + QStringLiteral("/SR"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sr);
        f.close();
        PingZheng v;
        v.LuRuHao = 2;
        v.RiQi = 1202;
        v.Hang = {PingZhengHang{"101", "a", "5.00", "", ""}, PingZhengHang{"102", "b", "", "5.00", ""}};
        v.JieFangZongJi = v.DaiFangZongJi = 5;
        // The faults count calls from here on. The third write is the one that appends to JX, and
        // the first truncate is the attempt to take the voucher out of SR again. The number
        // depends on the order of writes in Append: one more write ahead of JX would make the
        // fault hit another file.
        common::faults::FailNth(common::faults::Op::Write, 3);
        common::faults::FailNth(common::faults::Op::Truncate, 1);
        QVERIFY(!VoucherStore(period).Append(v, {"298:5"}));
        // The faults are cleared before the start, because undoing the save writes and truncates
        // too and has to run with working calls.
        common::faults::Reset();

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        auto form = suite.start();
        QVERIFY(form);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().text, kSaveUndoneMessage);
        QCOMPARE(dialogs.records().first().title, kSaveUndoneTitle);
        // SR is compared byte for byte, so leftovers of the second voucher or a changed line end
        // would show. JX did not exist before the save and must be gone again, not left behind
        // empty.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), sr);
        QVERIFY(!QFile::exists(period + QStringLiteral("/JX")));
    }

    void missingPicturesAreDecorationOnly()
    {
        Suite suite;
        // The pictures are taken away before the start. The window must still open and the menu
        // keep its seven items, with no movie and no item picture.
        QVERIFY(QDir(suite.path(QStringLiteral("ico"))).removeRecursively());
        auto form = suite.start();
        QVERIFY(form);
        QVERIFY(!form->AnimatedPicture()->movie());
        OpenMenu(*form, 1);
        QCOMPARE(form->NavList()->ItemCount(), 7);
        QVERIFY(!form->NavList()->ItemHasPicture(1));
    }

    // separatorsAfter holds the numbers, from 1, of the items that have a line below them. For
    // 会计资料, {1, 4, 6} puts lines below 凭证输入, 科目汇总表打印 and 打印字体小. An item added in the middle of a
    // menu shifts the numbers after it.
    void menusShowTheirItemsAndSeparators_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("separatorsAfter");
        QTest::newRow("会计资料") << 1 << QStringLiteral("会计资料")
                              << QStringList{QStringLiteral("凭证输入"), QStringLiteral("凭证打印"),
                                             QStringLiteral("科目明细打印"), QStringLiteral("科目汇总表打印"),
                                             QStringLiteral("打印字体大"), QStringLiteral("打印字体小"),
                                             QStringLiteral("退    出")}
                              << QList<int>{1, 4, 6};
        QTest::newRow("文件输入输出") << 2 << QStringLiteral("文件输入输出")
                                << QStringList{QStringLiteral("本月应收款明细"), QStringLiteral("初始应收款数据输入"),
                                               QStringLiteral("应收款公司代码输入"), QStringLiteral("本月应付款明细"),
                                               QStringLiteral("初始应付款数据输入"), QStringLiteral("应付款公司代码输入"),
                                               QStringLiteral("本月明细账"), QStringLiteral("初始明细账数据输入"),
                                               QStringLiteral("本月会计报表"), QStringLiteral("初始平衡表数据输入"),
                                               QStringLiteral("库存准备"), QStringLiteral("应收应付本年累计")}
                                << QList<int>{3, 6, 8, 10};
        QTest::newRow("编辑数据代码") << 3 << QStringLiteral("编辑数据代码")
                                << QStringList{QStringLiteral("凭证内容"), QStringLiteral("进销项税金内容"),
                                               QStringLiteral("会计科目"), QStringLiteral("科目排序"),
                                               QStringLiteral("上月应收款数据"), QStringLiteral("应收款公司代码"),
                                               QStringLiteral("上月应付款数据"), QStringLiteral("应付款公司代码"),
                                               QStringLiteral("上月明细账数据"), QStringLiteral("明细账科目"),
                                               QStringLiteral("上月平衡表数据"), QStringLiteral("上月损益表数据"),
                                               QStringLiteral("损益表代码"), QStringLiteral("借方代码"),
                                               QStringLiteral("贷方代码"), QStringLiteral("借方_贷方代码"),
                                               QStringLiteral("合并代码")}
                                << QList<int>{2, 4, 6, 8, 10};
        QTest::newRow("帮  助") << 4 << QStringLiteral("帮  助") << QStringList{QStringLiteral("关于"), QStringLiteral("帮助")}
                              << QList<int>{};
    }
    void menusShowTheirItemsAndSeparators()
    {
        QFETCH(int, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, separatorsAfter);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        QCOMPARE(form->MenuBar()->MenuCaption(menu), caption);
        OpenMenu(*form, menu);
        platform::NavList* list = form->NavList();
        QVERIFY(list->isVisible());
        QCOMPARE(form->CurrentMenu, menu);
        const int items = static_cast<int>(captions.size());
        QCOMPARE(list->ItemCount(), items);
        QCOMPARE(list->SeparatorCount(), separatorsAfter.size());
        // The list counts its items from 1 and the expected captions from 0, hence i - 1.
        // Comparing SeparatorAfter(i) for every item catches a line in the wrong place, which the
        // total alone would let pass.
        for (int i = 1; i <= items; ++i) {
            QCOMPARE(list->ItemCaption(i), captions.at(i - 1));
            QCOMPARE(list->SeparatorAfter(i), separatorsAfter.contains(i));
            QVERIFY(list->ItemHasPicture(i));
        }
        // The list hangs under its menu, overlapping the bar by 20 twips.
        const QRect bar = form->MenuBar()->geometry();
        // MenuOffset is measured from the left edge of the bar, and the bar itself starts left of
        // the window, so its x has to be added. Downwards, a bar at 0 with a height of 375 twips
        // puts the list at about 355.
        QCOMPARE(list->x(), bar.x() + form->MenuBar()->MenuOffset(menu));
        QCOMPARE(list->y(), bar.y() + bar.height() - platform::Twips(20));
    }

    void anOpenListFollowsThePointer()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        platform::MenuBar* bar = form->MenuBar();
        platform::NavList* list = form->NavList();
        OpenMenu(*form, 1);
        QCOMPARE(list->ItemCount(), 7);

        QTest::mouseMove(bar, bar->MenuRect(2).center());
        QCOMPARE(form->CurrentMenu, 2);
        QCOMPARE(list->ItemCount(), 12);
        QCOMPARE(list->x(), bar->x() + bar->MenuOffset(2));

        // Passing over the menu the list already hangs under does not rebuild it.
        list->AddItem(QStringLiteral("marker"));
        // The marker brings the list to 13 items. A rebuild would fill it again with the menu's
        // own 12, so 13 shows that the list was left alone.
        form->MenuHover(2, bar->MenuOffset(2));
        QCOMPARE(list->ItemCount(), 13);

        // With the list put away, passing over a menu changes nothing.
        list->hide();
        form->MenuHover(3, bar->MenuOffset(3));
        QCOMPARE(form->CurrentMenu, 2);
        QVERIFY(!list->isVisible());
    }

    // The item clicked is an item of the list shown, however the list came there. The pointer
    // reaches 会计资料 while the entry window of 初始平衡表数据输入 is open (the bar hears nothing),
    // then clicks it without moving: 凭证输入 must uncover the grid, not run 本月应收款明细. A list
    // that followed the pointer runs its own menu's item too.
    void theItemClickedIsAnItemOfTheListShown()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        platform::MenuBar* bar = form->MenuBar();
        QStringList ran;
        form->Actions().ShowBeQiYuE = [&] {
            ran << QStringLiteral("2.10");
            QDialog entry(form.get());
            // The timer fires once exec() below is running its event loop, so the pointer moves
            // while the modal dialog keeps input from the bar. accept() then ends exec(); without
            // it the test would hang there.
            QTimer::singleShot(0, &entry, [&] {
                QTest::mouseMove(bar, bar->MenuRect(1).center());
                entry.accept();
            });
            entry.exec();
        };
        form->Actions().PrintPingZheng = [&] { ran << QStringLiteral("pass"); };
        // These two runs belong to 文件输入输出, the menu used last. They do nothing but leave their
        // number in ran, so an item looked up in the wrong menu shows up there instead of passing
        // unseen.
        form->Actions().MakeYingShouMingXiZhang = [&] { ran << QStringLiteral("2.1"); };
        form->Actions().MakeKuaiJiBaoBiao = [&] { ran << QStringLiteral("2.9"); };
        CapturedProcesses processes;

        RunItem(*form, 2, 10);
        QCOMPARE(ran, QStringList{QStringLiteral("2.10")});
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->MenuRect(1).center());
        QCOMPARE(form->NavList()->ItemCaption(1), QStringLiteral("凭证输入"));
        ClickItem(*form, 1);
        // ran is unchanged: item 1 was taken from 会计资料. Looked up in 文件输入输出 it would have added
        // "2.1" and left the cover in place.
        QCOMPARE(ran, QStringList{QStringLiteral("2.10")});
        QVERIFY(!form->Cover()->isVisible());

        // Opened on 会计资料, moved by the pointer to 编辑数据代码: its eleventh item opens the
        // previous period's trial balance, not 文件输入输出's ninth.
        OpenMenu(*form, 1);
        QTest::mouseMove(bar, bar->MenuRect(3).center());
        // The path need not exist, since CapturedProcesses records the start instead of making it.
        // The variable is removed straight after the click so that later tests in this process do
        // not see it.
        qputenv("QUILLET_EDITOR", "/opt/fake/editor");
        ClickItem(*form, 11);
        qunsetenv("QUILLET_EDITOR");
        QCOMPARE(ran, QStringList{QStringLiteral("2.10")});
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts.first().arguments.last(), suite.path(QStringLiteral("2026年12月/PHB")));
        // Opening a file in the editor is no run, so Ledrin does not restart after it.
        QCOMPARE(processes.restarts, 0);
    }

    void voucherEntryUncoversTheGridAndOtherItemsCoverIt()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        RunItem(*form, 1, 1);
        QVERIFY(!form->Cover()->isVisible());
        QVERIFY(!form->NavList()->isVisible());
        // Choosing voucher entry a second time must leave the grid open; the item uncovers and
        // does not toggle.
        RunItem(*form, 1, 1);
        QVERIFY(!form->Cover()->isVisible());

        int printed = 0;
        form->Actions().PrintPingZheng = [&] { ++printed; };
        ScriptedDialogs dialogs;
        // The question is cancelled, so nothing is printed. The cover comes back all the same: it
        // is laid over the grid for the item, whatever the answer to the question.
        dialogs.answer(Answer::Cancel);
        RunItem(*form, 1, 2);
        QCOMPARE(printed, 0);
        QCOMPARE(dialogs.records().first().text, QStringLiteral("要打印输入内容表格吗?"));
        QCOMPARE(dialogs.records().first().title, QStringLiteral("表输出"));
        QCOMPARE(dialogs.records().first().buttons, platform::Buttons::OkCancel);
        QCOMPARE(dialogs.records().first().icon, platform::Icon::None);
        QVERIFY(form->Cover()->isVisible());
    }

    // Keys typed blind while the cover hides the grid reach no box and save nothing; uncovered,
    // the grid takes them in the day box, and covering it again keeps what was typed.
    void coveredGridTakesNoKeys()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // Qt gives keyboard focus only within the active window, so the focus checks below would
        // mean nothing until the window has really become active.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // At start no box has the focus (the grid is built when first needed); a grid that has
        // it while covered takes no key.
        QVERIFY(!form->GridBuilt());
        QVERIFY(!entrytest::focus() || entrytest::focus() == form.get());
        // The focus is put into the covered grid on purpose. The keys then do arrive at the day
        // box, and it is the grid that must refuse them.
        DayBox(*form)->setFocus();
        QCOMPARE(entrytest::focus(), DayBox(*form));
        ScriptedDialogs dialogs;  // a question or a save message would fail the test
        // The keys of a small voucher: day 3, account 101 with 50, then account 102. A grid that
        // listened would fill its boxes, move the focus and perhaps go on to a question or a save,
        // and each of these is checked afterwards.
        const auto typeBlind = [] {
            entrytest::type(QStringLiteral("3"));
            entrytest::key(Qt::Key_Tab);
            entrytest::type(QStringLiteral("101"));
            entrytest::type(QStringLiteral("50"));
            entrytest::key(Qt::Key_Return);
            entrytest::key(Qt::Key_Return);
            entrytest::type(QStringLiteral("102"));
            entrytest::key(Qt::Key_Space);
            entrytest::key(Qt::Key_Return);
        };
        const auto gridTexts = [&] {
            QStringList texts{DayBox(*form)->text()};
            for (int r = 0; r < 8; ++r)
                for (QLineEdit* b : {form->Grid()->Text1(r), form->Grid()->Text2(r), form->Grid()->Text3(r),
                                     form->Grid()->Text4(r)})
                    texts << b->text();
            return texts;
        };
        typeBlind();
        // 33 texts are the day box and 8 rows of 4 boxes, all of them empty.
        QCOMPARE(gridTexts(), QStringList(33, QString()));
        // The focus has not moved either, so Tab and Return were refused along with the
        // characters.
        QCOMPARE(entrytest::focus(), DayBox(*form));
        QVERIFY(dialogs.records().isEmpty());
        QVERIFY(!QFile::exists(suite.path(QStringLiteral("2027年1月/SR"))));

        RunItem(*form, 1, 1);
        QCOMPARE(entrytest::focus(), DayBox(*form));
        // The same kind of input now has to work: Return moves from the day to the first row, and
        // after account 101 the grid fills in its name, 现金. This shows that the earlier keys
        // failed because of the cover and not because of how they were sent.
        entrytest::type(QStringLiteral("3"));
        entrytest::key(Qt::Key_Return);
        entrytest::type(QStringLiteral("101"));
        entrytest::key(Qt::Key_Return);
        QCOMPARE(form->Grid()->Text2(0)->text(), QStringLiteral("现金"));
        const QStringList typed = gridTexts();

        dialogs.cancelInput();  // the font prompt, cancelled: the cover comes back
        RunItem(*form, 1, 5);
        QVERIFY(form->Cover()->isVisible());
        typeBlind();
        QCOMPARE(gridTexts(), typed);
        QVERIFY(!QFile::exists(suite.path(QStringLiteral("2027年1月/SR"))));
        // The one record is the font prompt. The second round of blind typing added none.
        QCOMPARE(dialogs.records().size(), 1);
    }

    // suite.start() installs no report actions, so the runs behind these 15 items are unset. Each
    // must answer with one box naming the item, and not call an empty function.
    void itemsWithoutTheirRunsSayNotAvailable_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        for (int item : {2, 3, 4})
            QTest::addRow("1.%d", item) << 1 << item;
        for (int item = 1; item <= 12; ++item)
            QTest::addRow("2.%d", item) << 2 << item;
    }
    void itemsWithoutTheirRunsSayNotAvailable()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // The grid is uncovered and given a day first, so that it can be seen afterwards that the
        // refused item put the cover back and left the 7 where it was.
        RunItem(*form, 1, 1);
        DayBox(*form)->setText(QStringLiteral("7"));
        CapturedProcesses processes;
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        RunItem(*form, menu, item);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().text, NotAvailableText(NavItemCaption(menu, item)));
        QCOMPARE(processes.restarts, 0);
        QVERIFY(processes.exits.isEmpty());
        // The flags for a silent pass and for a summary must not stay set after a refusal. A
        // voucher print chosen later would read BuDaYinBol and run as a silent pass.
        QVERIFY(!suite.state.BuDaYinBol);
        QVERIFY(!suite.state.HuiZongBol);
        QCOMPARE(DayBox(*form)->text(), QStringLiteral("7"));
        QVERIFY(form->Cover()->isVisible());
    }

    void accountPrintOutsRunSilentlyThenRestart_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("科目明细打印") << 3 << QStringList{"PrintPingZheng silent", "PrintKeMuMingXi"};
        QTest::newRow("科目汇总表打印") << 4
                                  << QStringList{"PrintPingZheng silent", "PrintKeMuMingXi summary", "ClearForm4",
                                                 "PrintHuiZong"};
    }
    void accountPrintOutsRunSilentlyThenRestart()
    {
        QFETCH(int, item);
        QFETCH(QStringList, calls);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        QStringList seen;
        ReportActions& a = form->Actions();
        a.PrintPingZheng = [&] {
            seen << (suite.state.BuDaYinBol ? "PrintPingZheng silent" : "PrintPingZheng");
            suite.state.BuDaYinBol = false;  // the voucher print ends the silent pass
        };
        a.PrintKeMuMingXi = [&] { seen << (suite.state.HuiZongBol ? "PrintKeMuMingXi summary" : "PrintKeMuMingXi"); };
        a.ClearForm4 = [&] { seen << "ClearForm4"; };
        a.PrintHuiZong = [&] { seen << "PrintHuiZong"; };
        CapturedProcesses processes;
        ScriptedDialogs dialogs;  // no question may be asked: any box fails the test
        RunItem(*form, 1, item);
        QCOMPARE(seen, calls);
        QCOMPARE(processes.restarts, 1);
        QVERIFY(processes.exits.isEmpty());
        QVERIFY(dialogs.records().isEmpty());
        // The restarting program closes without the exit question.
        QVERIFY(form->close());
        QVERIFY(dialogs.records().isEmpty());
    }

    void closingAsksFirst()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // A voucher begun in the grid.
        RunItem(*form, 1, 1);
        VoucherGrid* grid = form->Grid();
        DayBox(*form)->setText(QStringLiteral("9"));
        grid->Text1(0)->setText(QStringLiteral("101"));
        grid->Text3(0)->setText(QStringLiteral("50"));
        const grid::GridText begun = grid->Snapshot();
        CapturedProcesses processes;
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Cancel);
        // close() returns false when the window refuses the close event. After Cancel the window
        // has to stay open with the begun voucher untouched.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(DayBox(*form)->text(), QStringLiteral("9"));
        const grid::GridText kept = grid->Snapshot();
        for (int r = 0; r < grid::Rows; ++r) {
            const grid::RowText& now = kept[static_cast<size_t>(r)];
            const grid::RowText& was = begun[static_cast<size_t>(r)];
            // The five texts of a row are compared as one list, so a failure in any of them is
            // reported for that row.
            QCOMPARE(QStringList({now.code, now.name, now.debit, now.credit, now.company}),
                     QStringList({was.code, was.name, was.debit, was.credit, was.company}));
        }
        QCOMPARE(grid->Text2(0)->text(), QStringLiteral("现金"));
        QVERIFY(processes.exits.isEmpty());
        QCOMPARE(dialogs.records().size(), 1);
        const platform::DialogRecord& asked = dialogs.records().first();
        QCOMPARE(asked.text, QStringLiteral("是否退出程序,是按确定,否按取消!"));
        QCOMPARE(asked.title, QStringLiteral("Ledrin"));
        QCOMPARE(asked.buttons, platform::Buttons::OkCancel);
        QCOMPARE(asked.icon, platform::Icon::None);

        // The exit item asks the same question.
        dialogs.answer(Answer::Cancel);
        RunItem(*form, 1, 7);
        QVERIFY(processes.exits.isEmpty());
        QVERIFY(form->isVisible());
        {
            // A capture of its own for each way out makes the expected list exactly one exit with
            // code 0. The exit is only recorded, so the form lives on and can be closed again in
            // the next block.
            CapturedProcesses ending;
            dialogs.answer(Answer::Ok);
            RunItem(*form, 1, 7);
            QCOMPARE(ending.exits, QList<int>{0});
        }
        {
            CapturedProcesses ending;
            dialogs.answer(Answer::Ok);
            QVERIFY(form->close());
            QCOMPARE(ending.exits, QList<int>{0});
        }
        // Four answers were queued, two Cancel and two Ok. None left over means that each of the
        // four attempts to leave did ask.
        QCOMPARE(dialogs.pending(), 0);
    }

    void bannerBlinksWhiteAndBlue()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        QCOMPARE(form->BlinkTimer()->interval(), 555);
        QVERIFY(form->BlinkTimer()->isActive());
        QLineEdit* banner = form->Banner();
        const auto colour = [&] { return banner->palette().color(banner->foregroundRole()); };
        QCOMPARE(colour(), QColor(0, 0, 255));
        // The blink step is called by hand: blue becomes white, and the next call makes it blue
        // again. No event loop runs between these lines, so the window's own timer cannot slip in
        // a tick and turn the colour once more.
        Form1::Chc(banner, 0xFFFFFF, 0xFF0000, 0xFF);
        QCOMPARE(colour(), QColor(255, 255, 255));
        Form1::Chc(banner, 0xFFFFFF, 0xFF0000, 0xFF);
        QCOMPARE(colour(), QColor(0, 0, 255));
        // Any other colour turns white at the next tick.
        QPalette red = banner->palette();
        red.setColor(banner->foregroundRole(), Qt::red);
        banner->setPalette(red);
        // Now the running timer has to do it. With a tick every 555 ms, red turns white at the
        // first one and stays so until the second, which leaves the repeated check time to see it
        // well within the 2000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(255, 255, 255), 2000);
    }

    void pointerLeavingPutsTheListAway()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        platform::NavList* list = form->NavList();

        // Over the cover's picture, away from the list.
        OpenMenu(*form, 1);
        QLabel* picture = form->CoverImage();
        QTest::mouseMove(picture, QPoint(picture->width() - 20, picture->height() - 20));
        QVERIFY(!list->isVisible());

        // Over the grid's day box, once the grid is uncovered.
        RunItem(*form, 1, 1);
        OpenMenu(*form, 2);
        QVERIFY(list->isVisible());
        QTest::mouseMove(DayBox(*form), QPoint(3, 3));
        QVERIFY(!list->isVisible());

        // In window coordinates: below the list within its span it stays; beside it, it goes.
        OpenMenu(*form, 1);
        // The rectangle is read while the list is open, and the points below are worked out from
        // it: 5 pixels under the list at its middle keeps it, 5 pixels beyond its right edge hides
        // it.
        const QRect r = list->geometry();
        form->HideNavListOnLeave(r.center().x(), r.bottom() + 5);
        QVERIFY(list->isVisible());
        form->HideNavListOnLeave(r.right() + 5, r.bottom() + 5);
        QVERIFY(!list->isVisible());
        // With the list away, a movement clears the menu bar's highlight.
        OpenMenu(*form, 1);
        list->hide();
        form->HideNavListOnLeave(r.right() + 5, r.bottom() + 5);
        QCOMPARE(form->MenuBar()->PressedMenu(), 0);
    }

    void pointerOverQuietControlsLeavesTheList()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        platform::NavList* list = form->NavList();
        // The menu is opened afresh for each control, so an earlier probe cannot decide a later
        // one. Position and size are compared as well as visibility, because a list that moved to
        // another menu would still be visible.
        const auto staysOpenOver = [&](QWidget* w, const QPoint& at) {
            OpenMenu(*form, 1);
            const QRect before = list->geometry();
            QTest::mouseMove(w, at);
            return list->isVisible() && list->geometry() == before;
        };
        // The cover around its picture, the banner and the animated picture have no use for the
        // pointer: the list neither hides nor moves.
        QVERIFY(staysOpenOver(form->Cover(), QPoint(4, 300)));
        QVERIFY(staysOpenOver(form->Banner(), QPoint(20, 5)));
        QVERIFY(staysOpenOver(form->AnimatedPicture(), QPoint(5, 5)));
        // Nor do the grid's totals once the grid is uncovered.
        RunItem(*form, 1, 1);
        QLabel* total = form->Grid()->Label10();
        QVERIFY(staysOpenOver(total, QPoint(total->width() - 3, total->height() - 3)));
        QVERIFY(staysOpenOver(form->Image1(), QPoint(5, 5)));
    }
};

// The tests create widgets, so they need the QApplication this macro sets up; the guiless variant
// would not do.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
