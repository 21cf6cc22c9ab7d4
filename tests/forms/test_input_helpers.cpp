/*
 * Checks the input helpers of the forms on real Qt boxes and labels: which keys a box takes, where
 * Enter moves the focus, how a box looks with and without it, how a font shrinks to its text and
 * what Esc asks. Key codes go to the helpers directly or are typed into a box through handlers set
 * by platform::InstallKeyHandlers. Focus moves arrive through the event queue, so tests that
 * follow the focus first wait for an active window and then poll. Questions are answered by
 * platform::ScriptedDialogs, whose answers are queued before the key that asks.
 */
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/key_phases.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace common;

namespace {

// A window with a row of boxes in tab order, shown and active so that the focus moves.
struct BoxRow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Plain pointers: the window owns the boxes as their Qt parent, so they are valid only while
    // the row lives.
    QList<QLineEdit*> boxes;

    // Qt's tab order follows the order of creation, so boxes.at(i + 1) is one Tab after
    // boxes.at(i).
    explicit BoxRow(int count)
    {
        auto* layout = new QVBoxLayout(window.get());
        for (int i = 0; i < count; ++i) {
            auto* box = new QLineEdit(window.get());
            box->setObjectName(QStringLiteral("box%1").arg(i));
            layout->addWidget(box);
            boxes << box;
        }
        window->show();
        window->activateWindow();
    }
    // Activation is asynchronous; setFocus() gives a box the application's focus only once its
    // window is active, so focus tests check this first.
    bool ready() { return QTest::qWaitForWindowActive(window.get()); }
};

enum class EnterOrder { FilterOnly, EnterToTabThenFilter, FilterThenEnterToTab, EnterToTabOnly };

}  // namespace

// Lets the enum travel through QVariant in addColumn and QFETCH. The macro specialises a Qt
// template, so it must stand at global scope and before the first use.
Q_DECLARE_METATYPE(EnterOrder)

class TestInputHelpers : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("codeBox");
        for (char c = '0'; c <= '9'; ++c)
            QTest::addRow("digit %c", c) << int(c) << true << true;
        QTest::addRow("point") << int('.') << true << false;
        QTest::addRow("minus") << int('-') << true << false;
        QTest::addRow("comma") << int(',') << true << false;
        // Backspace arrives as a character code too; a filter that refused it would leave the user
        // unable to delete.
        QTest::addRow("backspace") << 8 << true << true;
        // Both filters refuse Enter, but asking them about it also queues a Tab, which is why
        // enterOrder moves on even with the filter alone.
        QTest::addRow("enter") << 13 << false << false;
        QTest::addRow("blank") << int(' ') << false << false;
        QTest::addRow("letter") << int('a') << false << false;
        QTest::addRow("plus") << int('+') << false << false;
        // U+FF0C is a different character from the ASCII comma, so an amount box refuses it.
        QTest::addRow("full-width comma") << 0xFF0C << false << false;
        QTest::addRow("chinese") << 0x73B0 << false << false;
    }
    void keyFilters()
    {
        QFETCH(int, code);
        QFETCH(bool, amount);
        QFETCH(bool, codeBox);
        QCOMPARE(IsAmountKey(code), amount);
        QCOMPARE(IsCodeKey(code), codeBox);
        QCoreApplication::processEvents();  // let a queued Tab go (no focus widget: nothing moves)
    }

    // Enter moves one or two controls on depending on the order of the calls in the handler.
    void enterOrder_data()
    {
        QTest::addColumn<EnterOrder>("order");
        // Index of the box that has the focus after one Enter typed in box 0, which equals the
        // number of Tabs queued.
        QTest::addColumn<int>("target");
        QTest::newRow("filter only") << EnterOrder::FilterOnly << 1;
        // EnterToTab queues a Tab and leaves the code at 13, so the filter sees Enter as well and
        // queues a second one: box 0 to box 2.
        QTest::newRow("EnterToTab, then filter") << EnterOrder::EnterToTabThenFilter << 2;
        // The filter queues its Tab and refuses 13, the handler sets the code to 0, and EnterToTab
        // then finds no Enter: one move only.
        QTest::newRow("filter, then EnterToTab") << EnterOrder::FilterThenEnterToTab << 1;
        QTest::newRow("EnterToTab only") << EnterOrder::EnterToTabOnly << 1;
    }
    void enterOrder()
    {
        QFETCH(EnterOrder, order);
        QFETCH(int, target);
        // With four boxes a third, unwanted Tab would land on box 3 instead of wrapping round to
        // the start.
        BoxRow row(4);
        QVERIFY(row.ready());
        QLineEdit* first = row.boxes.at(0);
        platform::KeyHandlers h;
        // The code comes by reference: setting it to 0 swallows the key, so the box never receives
        // the character.
        h.keyPress = [order](int& k) {
            switch (order) {
            case EnterOrder::FilterOnly:
                if (!IsAmountKey(k))
                    k = 0;
                break;
            case EnterOrder::EnterToTabThenFilter:
                EnterToTab(k);
                if (!IsAmountKey(k))
                    k = 0;
                break;
            case EnterOrder::FilterThenEnterToTab:
                if (!IsAmountKey(k))
                    k = 0;
                EnterToTab(k);
                break;
            case EnterOrder::EnterToTabOnly: EnterToTab(k); break;
            }
        };
        platform::InstallKeyHandlers(first, h);
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);

        QTest::keyClicks(first, QStringLiteral("1a,2-"));
        // Only the letter is refused by the amount filter; without a filter the box keeps all five
        // characters.
        const QString typed = order == EnterOrder::EnterToTabOnly ? QStringLiteral("1a,2-") : QStringLiteral("1,2-");
        QCOMPARE(first->text(), typed);

        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), first);  // queued: nothing moves inside the handler
        QTRY_COMPARE(QApplication::focusWidget(), row.boxes.at(target));
        // The poll above ends as soon as the target has the focus, even if another Tab is still
        // queued; the wait gives such a Tab time to show.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), row.boxes.at(target));
    }

    void focusLooks()
    {
        BoxRow row(1);
        QLineEdit* box = row.boxes.at(0);
        box->setText(QStringLiteral("1,234.50"));
        FocusColour(box);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box->selectedText(), QStringLiteral("1,234.50"));

        // Three characters from index 2 of "1,234.50", a part only, so that a BlurColour that
        // selected or cleared anything would be noticed.
        box->setSelection(2, 3);
        BlurColour(box);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(box->selectedText(), QStringLiteral("234"));  // selection left alone
    }

    void fitTextFont_data()
    {
        // The limit is 10 bytes, a Chinese character counting two. Each started pair of bytes over
        // it costs two points, down to 6: 11 bytes give 12, 13 give 10, and 17 or 40 both give 6.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("10 bytes") << QStringLiteral("1234567890") << 14;
        QTest::newRow("11 bytes") << QStringLiteral("12345678901") << 12;
        QTest::newRow("12 bytes") << QStringLiteral("123456789012") << 12;
        QTest::newRow("13 bytes") << QStringLiteral("1234567890123") << 10;
        QTest::newRow("14 bytes") << QStringLiteral("12345678901234") << 10;
        QTest::newRow("15 bytes") << QStringLiteral("123456789012345") << 8;
        QTest::newRow("16 bytes") << QStringLiteral("1234567890123456") << 8;
        QTest::newRow("17 bytes") << QStringLiteral("12345678901234567") << 6;
        QTest::newRow("40 bytes") << QString(40, QLatin1Char('9')) << 6;
        QTest::newRow("empty") << QString() << 14;
        QTest::newRow("5 Chinese = 10 bytes") << QStringLiteral("银行存款户") << 14;
        QTest::newRow("6 Chinese = 12 bytes") << QStringLiteral("应收账款明细") << 12;
        QTest::newRow("mixed 4 + 3 Chinese = 10") << QStringLiteral("1011现金户") << 14;
        QTest::newRow("mixed 4 + 4 Chinese = 12") << QStringLiteral("1011现金存款") << 12;
        QTest::newRow("outer blanks not counted") << QStringLiteral("   1234567890   ") << 14;
        // 5 + 1 + 5 = 11 bytes, one over the limit.
        QTest::newRow("inner blank counted") << QStringLiteral("12345 67890") << 12;
    }
    void fitTextFont()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QLineEdit box;
        QFont f = box.font();
        // pointSize() returns whole points, so a size of 14.25 is read back as 14.
        f.setPointSizeF(14.25);
        box.setFont(f);
        box.setText(QString(30, QLatin1Char('x')));
        FitTextFont(&box, 10);  // first shrunk, so that the case shows the box grows back
        box.setText(text);
        FitTextFont(&box, 10);
        QCOMPARE(box.font().pointSize(), size);
    }

    // FitLabelFont sets the small size when the caption is over the limit and otherwise leaves the
    // font as it is. The steps share one label, so each starts from the size the last one left.
    void fitLabelFontNeverEnlarges()
    {
        QLabel label;
        QFont f = label.font();
        f.setPointSize(9);
        label.setFont(f);

        label.setText(QStringLiteral("1234567890"));
        FitLabelFont(&label, 10, 6);
        QCOMPARE(label.font().pointSize(), 9);

        label.setText(QStringLiteral("12345678901"));
        FitLabelFont(&label, 10, 6);
        QCOMPARE(label.font().pointSize(), 6);

        // The short caption does not bring 9 back, unlike FitTextFont, which grows a box again.
        label.setText(QStringLiteral("12"));
        FitLabelFont(&label, 10, 6);
        QCOMPARE(label.font().pointSize(), 6);

        // The caption is not trimmed: blanks count; Chinese counts two.
        QLabel other;
        other.setFont(f);
        // 1 + 8 + 2 = 11 bytes with the blanks, so the font shrinks; without them the 8 bytes
        // below fit.
        other.setText(QStringLiteral(" 现金银行  "));
        FitLabelFont(&other, 10, 7);
        QCOMPARE(other.font().pointSize(), 7);
        // Back to 9 points first, since FitLabelFont would not undo the 7 itself.
        other.setFont(f);
        other.setText(QStringLiteral("现金银行"));
        FitLabelFont(&other, 10, 7);
        QCOMPARE(other.font().pointSize(), 9);
    }

    void escCloseOkClosesTheWindow()
    {
        BoxRow row(2);
        QVERIFY(row.ready());
        platform::ScriptedDialogs dialogs;
        QWidget* window = row.window.get();
        QLineEdit* box = row.boxes.at(0);
        platform::KeyHandlers h;
        // The question hangs on the key's release; keyClick sends a press and a release, so one
        // click asks once.
        h.keyUp = [window, box](int& code, int) { EscClose(window, box, code); };
        platform::InstallKeyHandlers(box, h);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);

        QTest::keyClick(box, Qt::Key_A);  // other keys ask nothing (an unscripted box would fail)
        QCOMPARE(dialogs.records().size(), 0);

        // Must be queued before the key, because the question is asked and answered inside
        // keyClick.
        dialogs.answer(platform::Answer::Ok);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(dialogs.records().size(), 1);
        const platform::DialogRecord& r = dialogs.records().at(0);
        QCOMPARE(r.text, QStringLiteral("继续输入点击取消，否则点击确定"));
        QCOMPARE(r.title, QStringLiteral("提示"));
        QCOMPARE(r.buttons, platform::Buttons::OkCancel);
        // Closing only hides the window; the row still owns it, so it can be asked here.
        QVERIFY(!window->isVisible());
    }

    void escCloseCancelPutsTheFocusBack()
    {
        BoxRow row(3);
        QVERIFY(row.ready());
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Cancel);
        QLineEdit* code = row.boxes.at(0);
        QLineEdit* amount = row.boxes.at(2);
        amount->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), amount);
        // The focus is in the amount box, but the code box is passed in: Cancel must send the
        // focus to the box given, not leave it where it was. 27 is the code of Esc.
        EscClose(row.window.get(), code, 27);
        QVERIFY(row.window->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), code);
        // No answer left over proves that the question was really asked.
        QCOMPARE(dialogs.pending(), 0);
    }
};

QTEST_MAIN(TestInputHelpers)
#include "test_input_helpers.moc"
