// The add-account window: keys, the duplicate test, OK's checks and the appended line.
#include "accounting/workbench/add_kemu.h"
#include "accounting/workbench/chart_watch.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/dialogs.h"
#include "entry_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <memory>

using namespace entrytest;
using namespace ledrintest;
using platform::Answer;

namespace {

// Two accounts, so a successful add becomes the third. The refusal tests compare the chart file
// with exactly these bytes, line ends included, to show that nothing was written.
const QString kChart = QStringLiteral(" 101      现金\r\n 102      银行存款\r\n");

// One call of the window's hand-over callback. An empty filled_ means that the window handed
// nothing over.
struct Filled {
    int row = -1;
    QString code;
    QString name;
};

}  // namespace

class TestAddKeMu : public QObject, WindowBench {
    Q_OBJECT

    std::unique_ptr<ChartWatch> chart_;
    // Declared after chart_, so that it is destroyed before the ChartWatch it was constructed
    // with.
    std::unique_ptr<Add_KeMu> w_;
    QList<Filled> filled_;

    Add_KeMu& w() { return *w_; }
    QByteArray chartBytes() { return readAll(folder_->code(QStringLiteral("DaiMa"))); }
    QStringList messages() { return shownBoxes(d()); }

private slots:
    // The order matters: the chart must be on disk before LoadDaiMa reads it, and state_ must be
    // loaded before the window is built on it. A failed check here makes Qt Test skip the test
    // function.
    void init()
    {
        openBench();
        writeAll(folder_->code(QStringLiteral("DaiMa")), gbk(kChart));
        QVERIFY(LoadDaiMa(*state_));
        chart_ = std::make_unique<ChartWatch>();
        filled_.clear();
        w_ = std::make_unique<Add_KeMu>(*state_, *chart_, [this](int row, const QString& code, const QString& name) {
            filled_.append({row, code, name});
        });
        // The row the callback must hand back: addsFromTheKeyboard finds this 3 in filled_[0].row.
        w().Add_Index = 3;
        w().show();
        w().activateWindow();
        // The keyboard tests send their keys to the box with the focus, so the window has to be
        // active first.
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        settle();
        QCOMPARE(focus(), w().Text1());
    }

    void cleanup()
    {
        closeBench(w_, chart_);
    }

    void design()
    {
        QCOMPARE(w().windowTitle(), QStringLiteral("Form5"));
        QCOMPARE(w().size(), QSize(230, 126));
        QCOMPARE(w().Cmd_OK()->geometry(), QRect(30, 80, 76, 31));
        QCOMPARE(w().Cmd_Cancle()->geometry(), QRect(124, 79, 77, 31));
    }

    // The bookkeeper's road: Enter in the code box moves to the name box, Enter there to OK.
    // The code's leading zeros go; the name is trimmed in the file but handed over as typed.
    void addsFromTheKeyboard()
    {
        type(QStringLiteral("0101"));
        // 101 is in the chart; a code of the same value is refused on leaving the box.
        d().answer(Answer::Ok);
        // The answer is queued before the key, because the message box opens while the key is
        // still being handled.
        key(Qt::Key_Return);
        QCOMPARE(messages(), QStringList{QStringLiteral("提示|该代号已存在！")});
        QVERIFY(w().Text1()->text().isEmpty());
        QCOMPARE(focus(), w().Text1());

        // The refusal emptied the box, so this starts a fresh code. 0103 has the value 103, which
        // the chart lacks, and the focus may move on.
        type(QStringLiteral("0103"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), w().Text2());
        type(QStringLiteral(" 其他货币资金 "));
        key(Qt::Key_Return);
        QCOMPARE(focus(), w().Cmd_OK());
        QVERIFY(w().isVisible());
        key(Qt::Key_Return);  // Enter released on the focused button clicks it

        QCOMPARE(chartBytes(), gbk(kChart + QStringLiteral(" 103      其他货币资金\r\n")));
        QVERIFY(w().Add_KeMu_B);
        QCOMPARE(w().result(), int(QDialog::Accepted));
        // The count goes from 2 to 3 and the new account sits at index 3, so the last account's
        // index equals the count.
        QCOMPARE(state_->KeMuShu, 3);
        QCOMPARE(state_->KeMuDaiHao[3], 103);
        QCOMPARE(state_->KeMuMingCheng[3], QStringLiteral("其他货币资金"));
        QCOMPARE(filled_.size(), 1);
        QCOMPARE(filled_[0].row, 3);
        QCOMPARE(filled_[0].code, QStringLiteral("103"));
        QCOMPARE(filled_[0].name, QStringLiteral(" 其他货币资金 "));
    }

    // The column codeAfter is what the code box holds after the refusal. The existing code is
    // cleared, while a missing name or a value out of range leaves the typed code there to be
    // corrected.
    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("codeAfter");
        QTest::newRow("no code") << "" << "现金" << "请输入代号!" << "";
        QTest::newRow("no name") << "1001" << "" << "请输入科目!" << "1001";
        QTest::newRow("blanks for a name") << "1001" << "   " << "请输入科目!" << "1001";
        // 0 and 100000 lie just outside the two ends of the range 1 to 99999.
        QTest::newRow("zero") << "0" << "现金" << "代号须为1到99999之间的数字，最多五位!" << "0";
        QTest::newRow("six digits") << "100000" << "现金" << "代号须为1到99999之间的数字，最多五位!" << "100000";
        QTest::newRow("existing") << "102" << "现金" << "该代号已存在！" << "";
    }
    // A refusal writes nothing and keeps the window open with the focus in the code box.
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, codeAfter);
        // setText moves no focus, so the duplicate test on leaving the code box does not run and
        // the single message comes from OK.
        w().Text2()->setText(name);
        w().Text1()->setText(code);
        d().answer(Answer::Ok);
        w().Cmd_OK_Click();
        QCOMPARE(messages(), QStringList{QStringLiteral("提示|") + message});
        QCOMPARE(chartBytes(), gbk(kChart));
        QVERIFY(w().isVisible());
        QVERIFY(!w().Add_KeMu_B);
        QVERIFY(filled_.isEmpty());
        QCOMPARE(w().Text1()->text(), codeAfter);
        settle();
        QCOMPARE(focus(), w().Text1());
    }

    void nameGbkCannotHold()
    {
        w().Text1()->setText(QStringLiteral("1001"));
        // The emoji has no GBK code, so the name cannot be written in the chart's encoding. OK
        // must refuse it before the file is touched.
        w().Text2()->setText(QStringLiteral("现金\U0001F600"));
        d().answer(Answer::Ok);
        w().Cmd_OK_Click();
        QCOMPARE(d().records().size(), 1);
        QVERIFY(d().records().at(0).text.startsWith(QStringLiteral("科目名称无法保存")));
        QCOMPARE(chartBytes(), gbk(kChart));
        QVERIFY(w().isVisible());
    }

    // The chart file gained the code after the box was left: OK tests it again.
    void duplicateTestRunsAgainAtOk()
    {
        w().Text1()->setText(QStringLiteral("1001"));
        w().Text2()->setText(QStringLiteral("现金"));
        QFile f(folder_->code(QStringLiteral("DaiMa")));
        QVERIFY(f.open(QIODevice::Append));
        // state_ was loaded in init and knows just 101 and 102, so the refusal depends on OK
        // noticing what the file has gained since.
        f.write(gbk(QStringLiteral(" 1001      库存现金\r\n")));
        // Closing flushes the line to disk, so that OK can see it.
        f.close();
        d().answer(Answer::Ok);
        w().Cmd_OK_Click();
        QCOMPARE(messages(), QStringList{QStringLiteral("提示|该代号已存在！")});
        QCOMPARE(chartBytes(), gbk(kChart + QStringLiteral(" 1001      库存现金\r\n")));
        QVERIFY(w().Text1()->text().isEmpty());
    }

    void cancelWritesNothing()
    {
        w().Text1()->setText(QStringLiteral("1001"));
        w().Text2()->setText(QStringLiteral("现金"));
        w().Cmd_Cancle_Click();
        QVERIFY(!w().Add_KeMu_B);
        QCOMPARE(w().result(), int(QDialog::Rejected));
        QVERIFY(!w().isVisible());
        QCOMPARE(chartBytes(), gbk(kChart));
        QVERIFY(filled_.isEmpty());
        // Both boxes held valid input and no answer was queued: Cancel asks nothing and drops what
        // was typed.
        QVERIFY(d().records().isEmpty());
    }
};

// The class is declared in this .cpp, so the moc output has to be included after it for the
// meta-object code to be compiled.
QTEST_MAIN(TestAddKeMu)
#include "test_add_kemu.moc"
