// The company pickers on the real main window, with the statements and ledgers installed as the
// program installs them: opened by the grid for rows of 122 and 204, typed into from the
// keyboard, closed by Enter, Esc or the frame, and the save that refuses such a row without its
// company.
#include "main_window_fixture.h"

#include "accounting/ledgers/gong_si_input.h"
#include "accounting/ledgers/pickers.h"
#include "entry_test_support.h"
#include "test_support.h"
#include "tests/support/modal_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

using namespace mainwindowtest;
using entrytest::focus;
using entrytest::key;
using entrytest::settle;
using entrytest::type;
using platform::Answer;

namespace {

const QString kYingShouFile = QStringLiteral("代码/公司代码_应收款");
const QString kYingFuFile = QStringLiteral("代码/公司代码_应付款");
QByteArray sp(int n) { return QByteArray(n, ' '); }

// A company table as its file holds it: "code|name" entries, code left in ten bytes.
QByteArray tableBytes(const QStringList& companies)
{
    QByteArray out;
    for (const QString& c : companies) {
        const QByteArray code = c.section(QLatin1Char('|'), 0, 0).toLatin1();
        out += code + sp(10 - static_cast<int>(code.size())) + ledrintest::gbk(c.section(QLatin1Char('|'), 1)) + "\r\n";
    }
    return out;
}

// Types text into the focus box; "\b" presses Backspace, "\x7f" Delete.
void typeKeys(const QString& text)
{
    for (QChar ch : text) {
        if (ch == QLatin1Char('\b'))
            key(Qt::Key_Backspace);
        else if (ch == QChar(0x7f))
            key(Qt::Key_Delete);
        else
            type(QString(ch));
    }
}

QStringList listItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The picker the main window has opened, once it is the active window.
GongSiMing* openPicker()
{
    auto* picker = qobject_cast<GongSiMing*>(QApplication::activeModalWidget());
    if (!picker || !QTest::qWaitForWindowActive(picker))
        return nullptr;
    settle();
    return picker;
}

}  // namespace

class TestCompanyPickers : public QObject {
    Q_OBJECT

    std::unique_ptr<Suite> suite_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;

    VoucherGrid& g() { return *form_->Grid(); }
    platform::ScriptedDialogs& d() { return *dialogs_; }

    // The program started with these company tables, the grid uncovered, the day typed and the
    // focus in row 0's code box.
    void start(const QStringList& yingShou, const QStringList& yingFu = {})
    {
        suite_ = std::make_unique<Suite>(QDate(2027, 4, 20));
        QVERIFY(suite_->ok());
        ledrintest::writeAll(suite_->path(kYingShouFile), tableBytes(yingShou));
        ledrintest::writeAll(suite_->path(kYingFuFile), tableBytes(yingFu));
        form_ = suite_->startWithActions();
        QVERIFY(form_);
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
        RunItem(*form_, 1, 1);  // 凭证输入
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        settle();
        QCOMPARE(focus(), DayBox(*form_));
        type(QStringLiteral("12"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text1(0));
    }

    // Types a code into the row's code box, which completes it and moves on: the picker opens.
    GongSiMing* openFor(int row, const QString& code)
    {
        if (focus() != g().Text1(row)) {
            g().Text1(row)->setFocus();
            settle();
        }
        type(code);
        return openPicker();
    }

private slots:
    void cleanup()
    {
        const int pending = dialogs_ ? d().pending() : 0;
        form_.reset();
        dialogs_.reset();
        suite_.reset();
        QCOMPARE(pending, 0);
    }

    void design_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("receivable") << "122" << "GongSiMing" << "Form5" << QSize(303, 340)
                                    << QStringList{"B2  丙公司", "A1  甲公司"};
        QTest::newRow("payable") << "204" << "GongSiMingYFK" << "Form6" << QSize(301, 344)
                                 << QStringList{"P01  戊公司"};
    }
    // Opening: the side's window over a blocked main window, centred, with every company of its
    // table in table order and the code box in the focus.
    void design()
    {
        QFETCH(QString, account);
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QStringList, items);
        start({QStringLiteral("B2|丙公司"), QStringLiteral("A1|甲公司")}, {QStringLiteral("P01|戊公司")});
        GongSiMing* p = openFor(0, account);
        QVERIFY(p);
        QCOMPARE(p->objectName(), objectName);
        QCOMPARE(p->windowTitle(), caption);
        QCOMPARE(p->size(), size);
        QCOMPARE(int(p->InI), 0);
        QVERIFY(p->isWindow());
        QCOMPARE(p->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QGuiApplication::modalWindow(), p->windowHandle());
        const QRect screen = p->screen()->geometry();
        QVERIFY(qAbs(p->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(p->frameGeometry().center().y() - screen.center().y()) <= 1);
        QCOMPARE(listItems(p->List1()), items);
        QVERIFY(p->List1()->isVisible());
        QCOMPARE(focus(), p->Text1());
        QCOMPARE(p->Text1()->font().pointSizeF(), 10.5);
        QCOMPARE(p->List1()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(p->List1()->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("公司代码"));
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("公司名称"));
        // The grid has moved on to the row's debit box, which takes the keys again afterwards.
        QCOMPARE(form_->focusWidget(), g().Text3(0));
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(focus(), g().Text3(0));
    }

    void typing_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("before");   // the row's company box when the picker opens
        QTest::addColumn<QString>("typed");    // "\b": Backspace
        QTest::addColumn<QString>("text");     // the code box after typing
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("name");     // Label1
        QTest::addColumn<Qt::Key>("last");     // then pressed
        QTest::addColumn<QString>("company");  // the row's company box afterwards
        QTest::addColumn<bool>("stillOpen");

        const QStringList a1a10{QStringLiteral("A1|甲公司"), QStringLiteral("A10|乙公司"), QStringLiteral("B2|丙公司")};
        const QStringList both{QStringLiteral("A1  甲公司"), QStringLiteral("A10  乙公司")};
        QTest::newRow("A1 lists A1 and A10, Enter takes A1")
            << "122" << a1a10 << "" << "a1" << "A1" << both << "" << Qt::Key_Return << "A1" << false;
        QTest::newRow("a shared prefix stays as typed; Enter on it is ignored")
            << "122" << a1a10 << "" << "a" << "A" << both << "" << Qt::Key_Return << "" << true;
        QTest::newRow("a prefix of one code completes it")
            << "204" << QStringList{"P01|戊公司", "Q02|己公司"} << "" << "q" << "Q02" << QStringList{"Q02  己公司"}
            << "己公司" << Qt::Key_Return << "Q02" << false;
        QTest::newRow("the whole code typed after its completion takes it")
            << "122" << QStringList{"A01|甲公司", "B2|丙公司"} << "" << "a01" << "A01"
            << QStringList{"A01  甲公司"} << "甲公司" << Qt::Key_Return << "A01" << false;
        QTest::newRow("Backspace after a completion does not complete again")
            << "204" << QStringList{"P01|戊公司", "Q02|己公司"} << "" << "q\b" << "Q" << QStringList{"Q02  己公司"}
            << "己公司" << Qt::Key_Return << "" << true;
        QTest::newRow("Delete after a completion does not complete again")
            << "204" << QStringList{"P01|戊公司", "Q02|己公司"} << "" << QStringLiteral("q\x7f") << "Q"
            << QStringList{"Q02  己公司"} << "己公司" << Qt::Key_Return << "" << true;
        // A character typed over the completed tail is typing: the longer prefix completes again.
        QTest::newRow("a longer prefix typed over the completed tail completes")
            << "122" << QStringList{"A01|甲公司", "B2|丙公司"} << "" << "a0" << "A01" << QStringList{"A01  甲公司"}
            << "甲公司" << Qt::Key_Return << "A01" << false;
        QTest::newRow("the box cleared with one company completes it")
            << "122" << QStringList{"C1|丁公司"} << "" << "x\b" << "C1" << QStringList{"C1  丁公司"} << "丁公司"
            << Qt::Key_Return << "C1" << false;
        QTest::newRow("lower-case table codes can be neither completed nor chosen")
            << "122" << QStringList{"ab1|甲公司", "C1|丁公司"} << "" << "ab1" << "AB1" << QStringList{} << ""
            << Qt::Key_Return << "" << true;
        QTest::newRow("Esc writes 0 over a chosen code")
            << "122" << a1a10 << "B2" << "a" << "A" << both << "" << Qt::Key_Escape << "0" << false;
        QTest::newRow("Esc with an empty table")
            << "204" << QStringList{} << "" << "z" << "Z" << QStringList{} << "" << Qt::Key_Escape << "0" << false;
    }
    void typing()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, table);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QFETCH(QString, name);
        QFETCH(Qt::Key, last);
        QFETCH(QString, company);
        QFETCH(bool, stillOpen);
        const bool yingFu = account == QLatin1String("204");
        start(yingFu ? QStringList{} : table, yingFu ? table : QStringList{});
        g().SetCompanyCode(2, before);
        GongSiMing* p = openFor(2, account);
        QVERIFY(p);
        QCOMPARE(int(p->InI), 2);
        QCOMPARE(p->Side(), yingFu ? CompanySide::YingFu : CompanySide::YingShou);
        typeKeys(typed);
        QCOMPARE(p->Text1()->text(), text);
        QCOMPARE(p->Text1()->cursorPosition(), text.size());
        QCOMPARE(listItems(p->List1()), items);
        QCOMPARE(p->Label1()->text(), name);

        key(last);
        settle();
        QCOMPARE(g().Text5(2)->text(), company.isEmpty() ? before : company);
        QCOMPARE(QApplication::activeModalWidget() == p, stillOpen);
        if (!stillOpen) {
            QVERIFY(QTest::qWaitForWindowActive(form_.get()));
            QCOMPARE(focus(), g().Text3(2));
        }
        QVERIFY(d().records().isEmpty());  // no message on the way
    }

    // A click takes the item's code up to its first blank and the rest as the name; the code
    // box keeps the focus.
    void clickOnAnItem()
    {
        start({QStringLiteral("A1|甲公司"), QStringLiteral("A10|乙公司 二厂")});
        GongSiMing* p = openFor(0, QStringLiteral("122"));
        QVERIFY(p);
        QListWidget* list = p->List1();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        settle();
        QCOMPARE(p->Text1()->text(), QStringLiteral("A1"));
        QCOMPARE(p->Label1()->text(), QStringLiteral("甲公司"));
        QCOMPARE(listItems(list), (QStringList{QStringLiteral("A1  甲公司"), QStringLiteral("A10  乙公司 二厂")}));
        QCOMPARE(focus(), p->Text1());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        settle();
        QCOMPARE(p->Text1()->text(), QStringLiteral("A10"));
        QCOMPARE(p->Label1()->text(), QStringLiteral("乙公司 二厂"));
        QCOMPARE(focus(), p->Text1());
        key(Qt::Key_Return);
        QCOMPARE(g().Text5(0)->text(), QStringLiteral("A10"));
    }

    // Ctrl+Enter opens the side's company-code window over both; a company saved there is chosen
    // by Enter at once, before the list shows it.
    void companyAddedByCtrlEnter()
    {
        start({}, {QStringLiteral("P01|戊公司")});
        GongSiMing* p = openFor(1, QStringLiteral("204"));
        QVERIFY(p);
        type(QStringLiteral("q9"));
        QVERIFY(listItems(p->List1()).isEmpty());
        key(Qt::Key_Return);  // not in the table yet
        QCOMPARE(QApplication::activeModalWidget(), p);

        QString seen;
        const bool opened = testfiles::WithModal<GongSiInput>(
            [&] { QTest::keyClick(p->Text1(), Qt::Key_Return, Qt::ControlModifier); },
            [&](GongSiInput* w) {
                seen = w->objectName();
                // The window takes the focus once it is active, which a loaded machine may delay.
                QTRY_COMPARE_WITH_TIMEOUT(focus(), w->Box(GongSiInput::Code, 0), 20000);
                type(QStringLiteral("q9"));
                key(Qt::Key_Tab);
                type(QStringLiteral("庚公司"));
                d().answer(Answer::Ok);
                key(Qt::Key_Space);
            });
        QVERIFY(opened);
        QCOMPARE(seen, QStringLiteral("Form6"));
        QCOMPARE(testfiles::shownBoxes(d()), QStringList{QStringLiteral("提示|存盘成功!")});
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTRY_COMPARE_WITH_TIMEOUT(focus(), p->Text1(), 20000);
        QCOMPARE(p->Text1()->text(), QStringLiteral("Q9"));
        QVERIFY(listItems(p->List1()).isEmpty());
        key(Qt::Key_Return);
        QCOMPARE(g().Text5(1)->text(), QStringLiteral("Q9"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(ledrintest::readAll(suite_->path(kYingFuFile)),
                 tableBytes({QStringLiteral("P01|戊公司"), QStringLiteral("Q9|庚公司")}));
    }

    // Picking 122 from the grid's pick list moves past the code box: the picker opens at once.
    void pickOf122FromTheGridList()
    {
        start({QStringLiteral("A1|甲公司")});
        type(QStringLiteral("1"));
        QListWidget* list = g().List1();
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("122  应收账款"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        settle();
        GongSiMing* p = openPicker();
        QVERIFY(p);
        QCOMPARE(int(p->InI), 0);
        QCOMPARE(p->objectName(), QStringLiteral("GongSiMing"));
        QCOMPARE(g().Text1(0)->text(), QStringLiteral("122"));
        QCOMPARE(form_->focusWidget(), g().Text3(0));
        key(Qt::Key_Escape);
        QCOMPARE(g().Text5(0)->text(), QStringLiteral("0"));
    }

    // A receivable row left without its company (the picker closed from its frame) is refused
    // at save with its row named, and the row's picker opens; with the company chosen the same
    // voucher saves, the company right-aligned in the row line's last 20 bytes.
    void saveRefusedWithoutCompanyThenPicker()
    {
        start({QStringLiteral("A01|甲公司")});
        type(QStringLiteral("101"));
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("100"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text1(1));
        GongSiMing* p = openFor(1, QStringLiteral("122"));
        QVERIFY(p);

        // Closed from the frame: nothing written, and the main window takes keys again.
        p->close();
        settle();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(focus(), g().Text3(1));
        QVERIFY(g().Text5(1)->text().isEmpty());
        key(Qt::Key_Left);
        QCOMPARE(focus(), g().Text1(1));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);  // not left: no picker

        d().input(QStringLiteral("2"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(testfiles::shownBoxes(d()),
                 (QStringList{QStringLiteral("Fenmark|输入输入数据的行数"),
                              QStringLiteral("错误|第2行没有公司代号，凭证未存盘!")}));
        const QString sr = suite_->path(QStringLiteral("2027年4月/SR"));
        QVERIFY(!QFile::exists(sr));
        p = openPicker();
        QVERIFY(p);
        QCOMPARE(int(p->InI), 1);
        type(QStringLiteral("a"));
        QCOMPARE(p->Text1()->text(), QStringLiteral("A01"));
        key(Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(focus(), g().Text1(1));
        QCOMPARE(g().Text5(1)->text(), QStringLiteral("A01"));

        d().clear();
        d().input(QStringLiteral("2"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(testfiles::shownBoxes(d()), (QStringList{QStringLiteral("Fenmark|输入输入数据的行数"),
                                                          QStringLiteral("Fenmark|恭喜你存盘成功!")}));
        QCOMPARE(ledrintest::readAll(sr),
                 QByteArray("2     1     0312\r\n") + sp(7) + "101" + sp(16) + ledrintest::gbk(QStringLiteral("现金"))
                     + sp(14) + "100.00" + sp(40) + "\r\n" + sp(7) + "122" + sp(12)
                     + ledrintest::gbk(QStringLiteral("应收账款")) + sp(20) + sp(14) + "100.00" + sp(17) + "A01\r\n"
                     + "100.00     100.00\r\n");
    }
};

QTEST_MAIN(TestCompanyPickers)
#include "test_company_pickers.moc"
