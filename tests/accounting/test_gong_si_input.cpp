// The company-code windows of both sides driven from the keyboard, offscreen.
#include "accounting/ledgers/gong_si_input.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/dialogs.h"
#include "entry_test_support.h"
#include "test_support.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

using namespace entrytest;
using namespace ledrintest;
using platform::Answer;

namespace {

// A table line is the code filled with blanks to 10 bytes, then the name in GBK and CR LF.
const QByteArray kYingShou = "B1        \xb1\xfb\xb9\xab\xcb\xbe\r\n";  // B1, 丙公司
const QByteArray kYingFu = "P01       \xce\xec\xb9\xab\xcb\xbe\r\n";  // P01, 戊公司

QByteArray sp(int n) { return QByteArray(n, ' '); }

// The name of the table file in the code folder, which the failure box is also expected to
// mention.
QString tableName(CompanySide side)
{
    return side == CompanySide::YingShou ? QStringLiteral("公司代码_应收款") : QStringLiteral("公司代码_应付款");
}

// One row of the window as typed, before trimming and upper-casing.
struct Company {
    QString code;
    QString name;
};

}  // namespace

// Both types travel in test data columns, which QFETCH reads back by type.
Q_DECLARE_METATYPE(CompanySide)
Q_DECLARE_METATYPE(QList<Company>)

class TestGongSiInput : public QObject, WindowBench {
    Q_OBJECT

    std::unique_ptr<GongSiInput> w_;
    // Set by open(); table() and before() follow it, so they speak of the receivable side until
    // open() has run.
    CompanySide side_ = CompanySide::YingShou;

    GongSiInput& w() { return *w_; }
    QString table() const { return folder_->code(tableName(side_)); }
    QByteArray before() const { return side_ == CompanySide::YingShou ? kYingShou : kYingFu; }
    QLineEdit* code(int row) { return w().Box(GongSiInput::Code, row); }
    QLineEdit* name(int row) { return w().Box(GongSiInput::Name, row); }

    // A failed QVERIFY in here returns from open() only, not from the test that called it.
    void open(CompanySide side)
    {
        side_ = side;
        w_ = std::make_unique<GongSiInput>(*state_, side);
        QVERIFY(showActive(w()));
    }

    // True when no row holds a code or a name, the state expected after a successful save.
    bool boxesEmpty()
    {
        for (int r = 0; r < EntrySheet::EntryRows; ++r)
            if (!code(r)->text().isEmpty() || !name(r)->text().isEmpty())
                return false;
        return true;
    }

private slots:
    // The bench comes first because folder_ and state_ are used right after. Both tables are
    // loaded before any window opens, so each side starts with one known code; tests that damage
    // the file later still have this loaded table.
    void init()
    {
        openBench();
        writeAll(folder_->code(QStringLiteral("公司代码_应收款")), kYingShou);
        writeAll(folder_->code(QStringLiteral("公司代码_应付款")), kYingFu);
        QVERIFY(LoadYingShouGongSi(*state_));
        QVERIFY(LoadYingFuGongSi(*state_));
    }

    void cleanup()
    {
        closeBench(w_);
    }

    void design_data()
    {
        QTest::addColumn<CompanySide>("side");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("receivable") << CompanySide::YingShou << "Form5" << "公司代码输入";
        QTest::newRow("payable") << CompanySide::YingFu << "Form6" << "Form6";
    }
    void design()
    {
        QFETCH(CompanySide, side);
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        open(side);
        QCOMPARE(w().objectName(), objectName);
        QCOMPARE(w().windowTitle(), caption);
        QCOMPARE(w().size(), QSize(520, 268));
        QCOMPARE(w().List1(), nullptr);
        QCOMPARE(code(0)->maxLength(), 9);
        QCOMPARE(name(0)->maxLength(), 100);
        QCOMPARE(focus(), code(0));
        // Tab runs code, name, next row's code, and from the last name back to the first code.
        key(Qt::Key_Tab);
        QCOMPARE(focus(), name(0));
        key(Qt::Key_Tab);
        QCOMPARE(focus(), code(1));
        // Row 7 is the last row; the jump spares tabbing through all the boxes before it.
        name(7)->setFocus();
        settle();
        key(Qt::Key_Tab);
        QCOMPARE(focus(), code(0));
    }

    // The bookkeeper's road: the code is upper-cased as typed, Space saves from the name box, the
    // table is reloaded at once, and the new code is refused when typed again.
    void addsAndRefusesTheSameCodeAgain()
    {
        open(CompanySide::YingShou);
        type(QStringLiteral("a01"));
        QCOMPARE(code(0)->text(), QStringLiteral("A01"));
        key(Qt::Key_Tab);
        type(QStringLiteral("甲公司"));
        // The answer is queued before the Space, because the box comes up while that key is being
        // handled.
        d().answer(Answer::Ok);
        type(QStringLiteral(" "));
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示|存盘成功!")});
        // The new line goes after the old bytes: A01 and seven blanks make the 10 bytes of the
        // code.
        QCOMPARE(readAll(table()), kYingShou + "A01" + sp(7) + gbk("甲公司") + "\r\n");
        QVERIFY(boxesEmpty());
        QCOMPARE(focus(), code(0));
        // One company from init() plus the new one, at index 1: the save has reloaded the state
        // without the window being reopened.
        QCOMPARE(state_->YingShouGongSiShu, 2);
        QCOMPARE(state_->YingShouGongSiDaiHao.at(1), QStringLiteral("A01"));
        QCOMPARE(state_->YingShouGongSiMingCheng.at(1), QStringLiteral("甲公司"));

        // Clears the record of the success box, so that the last check can show that a refused
        // code raises no box.
        d().clear();
        type(QStringLiteral("a01"));
        key(Qt::Key_Tab);
        // The typed a01 becomes A01, which the reloaded table now holds. Leaving the box empties
        // it and brings the focus back instead of going on to the name.
        QCOMPARE(code(0)->text(), QString());
        QCOMPARE(focus(), code(0));
        QVERIFY(d().records().isEmpty());
    }

    void saves_data()
    {
        QTest::addColumn<CompanySide>("side");
        QTest::addColumn<QList<Company>>("rows");
        QTest::addColumn<QByteArray>("added");
        // Neither row is complete, so nothing is added, yet the save still reports success and
        // empties the boxes.
        QTest::newRow("only a code, only a name") << CompanySide::YingShou << QList<Company>{{"C1", ""}, {"", "丁"}}
                                                  << QByteArray();
        QTest::newRow("a name of blanks") << CompanySide::YingShou << QList<Company>{{"C1", "   "}} << QByteArray();
        // Codes are not compared between the rows of one save: both lines are appended, in row
        // order.
        QTest::newRow("the same new code in two rows")
            << CompanySide::YingShou << QList<Company>{{"C1", "丁"}, {"C1", "戊"}}
            << "C1" + sp(8) + gbk("丁") + "\r\nC1" + sp(8) + gbk("戊") + "\r\n";
        // Nine characters leave one blank before the name. The outer blanks of the name go, the
        // one inside stays.
        QTest::newRow("nine characters, blanks trimmed")
            << CompanySide::YingFu << QList<Company>{{"ABCDEFGHI", " 己 公司 "}}
            << "ABCDEFGHI" + sp(1) + gbk("己 公司") + "\r\n";
        // The code is put in with setText() in lower case and must still reach the file as P02.
        QTest::newRow("payable, lower case stored upper") << CompanySide::YingFu << QList<Company>{{"p02", "庚"}}
                                                          << "P02" + sp(7) + gbk("庚") + "\r\n";
    }
    // Rows with both boxes filled are appended in row order; the others are emptied with them.
    void saves()
    {
        QFETCH(CompanySide, side);
        QFETCH(QList<Company>, rows);
        QFETCH(QByteArray, added);
        open(side);
        for (int r = 0; r < rows.size(); ++r) {
            code(r)->setText(rows.at(r).code);
            name(r)->setText(rows.at(r).name);
        }
        d().answer(Answer::Ok);
        // The focus is still on the first code box, so Space saves from there as well as from a
        // name box.
        type(QStringLiteral(" "));
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示|存盘成功!")});
        QCOMPARE(readAll(table()), before() + added);
        QVERIFY(boxesEmpty());
    }

    // A code the loader could not read back whole refuses the save: no byte changes, the rows
    // stay, the focus goes to the code.
    void refusesACodeOtherThanAscii()
    {
        // The first row is valid and is still not written: the codes are tested before the first
        // line is appended, so a save takes all complete rows or none.
        open(CompanySide::YingShou);
        code(0)->setText(QStringLiteral("C1"));
        name(0)->setText(QStringLiteral("丁"));
        code(1)->setFocus();
        settle();
        type(QStringLiteral("甲乙"));
        // Leaving the box does not refuse such a code; only the save does, and it names the row
        // counting from 1.
        key(Qt::Key_Tab);
        type(QStringLiteral("戊"));
        d().answer(Answer::Ok);
        type(QStringLiteral(" "));
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示!|第2行公司代号只能用字母、数字和符号!")});
        QCOMPARE(readAll(table()), kYingShou);
        QCOMPARE(code(0)->text(), QStringLiteral("C1"));
        QCOMPARE(code(1)->text(), QStringLiteral("甲乙"));
        QCOMPARE(name(1)->text(), QStringLiteral("戊"));
        QCOMPARE(focus(), code(1));
    }

    void escape_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Cancel keeps the rows") << Answer::Cancel;
        QTest::newRow("OK closes") << Answer::Ok;
    }
    void escape()
    {
        QFETCH(Answer, answer);
        open(CompanySide::YingFu);
        type(QStringLiteral("Q1"));
        key(Qt::Key_Tab);
        type(QStringLiteral("辛"));
        d().answer(answer);
        key(Qt::Key_Escape);
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示!|继续输入点击取消，否则点击确定")});
        // The window stays open exactly when the answer is Cancel; in both cases the table keeps
        // its bytes.
        QCOMPARE(w().isVisible(), answer == Answer::Cancel);
        QCOMPARE(readAll(table()), kYingFu);
        if (answer == Answer::Cancel) {
            QCOMPARE(code(0)->text(), QStringLiteral("Q1"));
            QCOMPARE(name(0)->text(), QStringLiteral("辛"));
            QCOMPARE(focus(), name(0));
        }
    }

    // A held Space key saves once: its repeats are dropped.
    void heldSpaceSavesOnce()
    {
        // The first press saves C1. Each repeat then finds a full row again, so one that was not
        // dropped would append C2 and raise a second box, for which no answer is queued.
        open(CompanySide::YingShou);
        code(0)->setText(QStringLiteral("C1"));
        name(0)->setText(QStringLiteral("丁"));
        d().answer(Answer::Ok);
        QTest::sendKeyEvent(QTest::Press, code(0), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        for (int i = 0; i < 3; ++i) {
            code(0)->setText(QStringLiteral("C2"));
            name(0)->setText(QStringLiteral("戊"));
            // The last argument marks the event as an auto-repeat, which tells a held key from a
            // new press.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QCoreApplication::sendEvent(focus(), &repeat);
        }
        QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        settle();
        QCOMPARE(d().records().size(), 1);
        QCOMPARE(readAll(table()), kYingShou + "C1" + sp(8) + gbk("丁") + "\r\n");
        // The repeats have not typed a blank into the box either.
        QCOMPARE(code(0)->text(), QStringLiteral("C2"));
    }

    // Leaving for another window is no leaving of the box: the code stays until the box is left
    // within the window.
    void duplicateTestedOnlyWithinTheWindow()
    {
        open(CompanySide::YingShou);
        // B1 is in the loaded table, so leaving the box within the window would empty it at once.
        type(QStringLiteral("b1"));
        QWidget other;
        QVERIFY(showActive(other));
        QCOMPARE(code(0)->text(), QStringLiteral("B1"));
        QVERIFY(showActive(w()));
        QCOMPARE(focus(), code(0));
        key(Qt::Key_Tab);
        QCOMPARE(code(0)->text(), QString());
        QCOMPARE(focus(), code(0));
        QVERIFY(d().records().isEmpty());
    }

    // The table file cannot take the line (a folder stands in its place): the box names it, no
    // success box, the rows stay.
    void failedAppend()
    {
        // The file has to go first, as a folder cannot be made under the same name. The table
        // loaded in init() stays in the state, so the window still opens.
        QFile::remove(table());
        QDir().mkpath(table());
        open(CompanySide::YingShou);
        code(0)->setText(QStringLiteral("C1"));
        name(0)->setText(QStringLiteral("丁"));
        d().answer(Answer::Ok);
        type(QStringLiteral(" "));
        QCOMPARE(d().records().size(), 1);
        QCOMPARE(d().records().first().title, QStringLiteral("错误"));
        QVERIFY(d().records().first().text.contains(QStringLiteral("公司代码_应收款")));
        QCOMPARE(code(0)->text(), QStringLiteral("C1"));
        QCOMPARE(name(0)->text(), QStringLiteral("丁"));
    }

    // The line is appended but the table cannot be read back (bytes that are not GBK): the old
    // table stays in use and the bookkeeper is told.
    void failedReloadKeepsTheOldTable()
    {
        // The bad bytes are written after init() has loaded the good table, and 0xFF cannot begin
        // a GBK character. The append does not read the file and succeeds; only the reload fails.
        writeAll(table(), kYingShou + "\xff\xff\r\n");
        open(CompanySide::YingShou);
        code(0)->setText(QStringLiteral("C1"));
        name(0)->setText(QStringLiteral("丁"));
        // Two answers for two boxes: first the success of the save, then the failed reload.
        d().answer(Answer::Ok);
        d().answer(Answer::Ok);
        type(QStringLiteral(" "));
        QCOMPARE(d().records().size(), 2);
        QCOMPARE(d().records().at(0).text, QStringLiteral("存盘成功!"));
        QVERIFY(d().records().at(1).text.endsWith(QStringLiteral("公司代码表仍用读入前的内容。")));
        QCOMPARE(readAll(table()), kYingShou + "\xff\xff\r\nC1" + sp(8) + gbk("丁") + "\r\n");
        // The count stays 1 although C1 is in the file, because the failed reload leaves the
        // loaded table as it was.
        QCOMPARE(state_->YingShouGongSiShu, 1);
        QCOMPARE(state_->YingShouGongSiDaiHao.first(), QStringLiteral("B1"));
    }
};

QTEST_MAIN(TestGongSiInput)
#include "test_gong_si_input.moc"
