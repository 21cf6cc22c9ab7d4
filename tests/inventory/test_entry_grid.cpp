// The entry grid typed as a bookkeeper types it: the modes, the cells and their look-up, the keys
// with the row arithmetic and the page save, and the two item dialogs.
#include "stockel_window_fixture.h"

#include "button/command.h"
#include "common/gbk.h"
#include "inventory/entry/add_item_dialog.h"
#include "inventory/entry/entry_grid.h"
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/find_item_dialog.h"
#include "platform/winlook.h"
#include "tests/accounting/entry_test_support.h"
#include "tests/support/modal_window.h"
#include "tests/support/shown_boxes.h"
#include "tests/support/test_files.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

using namespace stockelwindowtest;
using entrytest::focus;
using entrytest::key;
using entrytest::settle;
using entrytest::type;
using platform::Answer;
using platform::ScriptedDialogs;
using stockel::Form1;
using stockel::GridColumn;
using stockel::PanelButton;
using testfiles::shownBoxes;

namespace {

const QString kSaved = QStringLiteral("Stockel|存盘完毕");
const QColor kYellow = platform::VbColor(0x00FFFF);
const QColor kLightYellow = platform::VbColor(0xC0FFFF);
const QColor kWindow = platform::VbColor(0x80000005);

QByteArray Gbk(const QString& text)
{
    QByteArray out;
    common::ToGbk(text, out);
    return out;
}

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    testfiles::writeAll(path, bytes);
}

// Ctrl with a letter, as a keyboard sends it: the key with its control character.
void ctrl(char letter)
{
    QWidget* w = focus();
    QVERIFY(w);
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(letter), QString(QChar(letter - 'A' + 1)), Qt::ControlModifier);
    settle();
}

PanelButton ButtonNamed(const QString& name)
{
    for (int b = 0; b < stockel::PanelButtonCount; ++b)
        if (Form1::NameOf(PanelButton(b)) == name)
            return PanelButton(b);
    qFatal("no button %s", qPrintable(name));
}

// Puts the cursor into a cell, as a click would, once its window has the keyboard again.
void to(QWidget* cell)
{
    QVERIFY(QTest::qWaitForWindowActive(cell->window()));
    cell->setFocus();
    settle();
}

// Types into a box of a modal dialog, whichever window the window system has made active.
void typeInto(QWidget* box, const QString& text)
{
    for (QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }
}

QString FocusName() { return focus() ? focus()->objectName() : QStringLiteral("<none>"); }

// A row as "凭证号|序号|代号|名称|单位|数量|单价|金额|税额".
QString Row(const Form1& f, int r)
{
    QStringList cells;
    for (int c = 0; c < stockel::GridColumnCount; ++c)
        cells << f.Cell(GridColumn(c), r)->text();
    return cells.join(QLatin1Char('|'));
}

QStringList Serials(const Form1& f)
{
    QStringList out;
    for (int r = 0; r < stockel::GridRowCount; ++r)
        out << f.XuHao(r)->text();
    return out;
}

QStringList SerialsFrom(int first)
{
    QStringList out;
    for (int r = 0; r < stockel::GridRowCount; ++r)
        out << QString::number(first + r);
    return out;
}

QStringList ListItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A purchase line as the page save writes it, laid out by hand: serial, code, name, unit,
// quantity, price, amount, tax, voucher.
QByteArray PurchaseLine()
{
    return Gbk(Blanks(4) + "3" + Blanks(10) + "A-10A" + Blanks(22) + QStringLiteral("棉棒") + Blanks(8)
               + QStringLiteral("个") + Blanks(9) + "4" + Blanks(9) + "2.500000000" + Blanks(15) + "10.00"
               + Blanks(16) + "0.00" + Blanks(18) + "12" + "\r\n");
}

// An installed Stockel whose item table holds A-10A, A-11, a-12 (stored in lower case), A1 and
// A10, started with its real actions.
class Grid {
public:
    Grid()
    {
        ok_ = suite.ok()
            && WriteItems({QStringLiteral("#1|A-10A|棉棒|个"), QStringLiteral("#2|A-11|棉签|包"),
                           QStringLiteral("#3|a-12|纱布|卷"), QStringLiteral("#4|A1|螺丝|个"),
                           QStringLiteral("#5|A10|螺母|个")});
    }

    bool start()
    {
        form = suite.start(true);
        return ok_ && form && QTest::qWaitForWindowActive(form.get());
    }
    // Started, then in the mode of a button of panel 1.
    bool start(PanelButton mode)
    {
        if (!start())
            return false;
        press(mode);
        return true;
    }

    // A button of panel 1, as clicked after opening the panel.
    void press(PanelButton button)
    {
        form->NiceMenuClick(1);
        form->PanelButtonClick(button);
        settle();
    }

    stockel::EntryGrid* grid() const { return form->findChild<stockel::EntryGrid*>(); }
    QLineEdit* cell(GridColumn column, int row) const { return form->Cell(column, row); }

    Suite suite;
    std::unique_ptr<Form1> form;

private:
    bool ok_ = false;
};

}  // namespace

class TestEntryGrid : public QObject {
    Q_OBJECT
private slots:
    void lockedUntilAMode()
    {
        Grid g;
        QVERIFY(g.start());
        for (int c = 0; c < stockel::GridColumnCount; ++c)
            for (int r = 0; r < stockel::GridRowCount; ++r)
                QVERIFY(!g.cell(GridColumn(c), r)->isEnabled());
        QVERIFY(!g.form->Button(PanelButton::SYJC)->Enabled());
    }

    // Each mode: caption, headings, columns that take input, looks, the file's last line and the
    // serials after it, and where the cursor starts.
    void modeSetUp_data()
    {
        using C = GridColumn;
        QTest::addColumn<QString>("button");  // a control name or Check1
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("editable");
        QTest::addColumn<QString>("focusCell");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("firstSerial");
        const QStringList figures{"数量", "单价", "金额", "税额"};
        const QString line12 = Blanks(3) + "12" + Blanks(10) + "A-10A" + Blanks(22) + QStringLiteral("棉棒");
        QTest::newRow("上月结存 by the switch")
            << "Check1" << "2024年12月/明细/MingXi.SYJC" << Gbk("    1  A1\r\n" + line12 + "\r\n\r\n") << "上月结存"
            << figures << QList<int>{int(C::Daihao), int(C::ShuLiang), int(C::DanJia)} << "Daihao_0" << line12 << 13;
        // A code that fills its field and begins with a digit is not part of the serial.
        const QString fullCode = Blanks(3) + "12" + "123456789012345" + Blanks(22) + QStringLiteral("棉棒");
        QTest::newRow("本月购入") << "BYGR" << "2024年12月/明细/MingXi.BYGR" << Gbk(fullCode + "\r\n") << "本月购入"
                              << figures
                              << QList<int>{int(C::FaPiaoHao), int(C::Daihao), int(C::ShuLiang), int(C::JinE)}
                              << "FaPiaoHao_0" << fullCode << 13;
        QTest::newRow("本月耗用 without a file")
            << "BYHY" << "2024年12月/明细/MingXi.BYHY" << QByteArray() << "本月耗用" << figures
            << QList<int>{int(C::FaPiaoHao), int(C::Daihao), int(C::ShuLiang)} << "FaPiaoHao_0" << "" << 1;
        const QString ytd = Blanks(4) + "3" + Blanks(13) + "A1";
        QTest::newRow("本年累计 in last month's BNLJ")
            << "BenNianLeiJi" << "2024年11月/BNLJ" << Gbk(ytd + "\r\n") << "本年累计"
            << QStringList{"购入数量", "购入金额", "耗用数量", "耗用金额"}
            << QList<int>{int(C::Daihao), int(C::ShuLiang), int(C::DanJia), int(C::JinE), int(C::ShuiE)} << "Daihao_0"
            << ytd << 4;
    }
    void modeSetUp()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, caption);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, editable);
        QFETCH(QString, focusCell);
        QFETCH(QString, last);
        QFETCH(int, firstSerial);
        Grid g;
        if (!bytes.isNull())
            WriteFile(g.suite.path(file), bytes);
        QVERIFY(g.start());
        ScriptedDialogs dialogs;
        if (button == QLatin1String("Check1"))
            g.form->Check1()->click();
        else
            g.press(ButtonNamed(button));
        settle();
        Form1& f = *g.form;
        QCOMPARE(f.State().LuRuMoShi, caption);
        QCOMPARE(f.windowTitle(), caption);
        QCOMPARE((QStringList{f.Label1(3)->text(), f.Label1(4)->text(), f.Label1(5)->text(), f.Label1(6)->text()}),
                 headings);
        for (int r = 0; r < stockel::GridRowCount; ++r)
            for (int c = 0; c < stockel::GridColumnCount; ++c) {
                QLineEdit* cell = f.Cell(GridColumn(c), r);
                QCOMPARE(cell->isEnabled(), editable.contains(c));
                QVERIFY(cell->text().isEmpty() || c == int(GridColumn::XuHao));
                const QColor base = cell->palette().color(QPalette::Base);
                if (c == int(GridColumn::XuHao))
                    QCOMPARE(base, kLightYellow);  // until the first page save
                else if (cell->objectName() != focusCell)
                    QCOMPARE(base, kWindow);
            }
        QCOMPARE(FocusName(), focusCell);
        QCOMPARE(focus()->palette().color(QPalette::Base), kYellow);
        QCOMPARE(focus()->palette().color(QPalette::Text), platform::VbColor(0x0000FF));
        QCOMPARE(f.Text1()->text(), last);
        QCOMPARE(g.grid()->ZuiHouShuRuHang, last);
        QCOMPARE(Serials(f), SerialsFrom(firstSerial));
        QVERIFY(dialogs.records().isEmpty());
    }

    // Unticking the switch locks and empties the grid and keeps mode, caption, headings and the
    // last line; the headings of the year to date go when another mode comes.
    // Rows typed and not saved are asked about before a switch or a new mode drops them:
    // Cancel keeps them (and the switch as it was), OK drops them.
    void switchAndHeadings()
    {
        Grid g;
        ScriptedDialogs dialogs;
        WriteFile(g.suite.path(QStringLiteral("2024年12月/明细/MingXi.SYJC")), Gbk(QStringLiteral("    7  A1")));
        QVERIFY(g.start());
        Form1& f = *g.form;
        f.Check1()->click();
        settle();
        QVERIFY(f.Button(PanelButton::SYJC)->Enabled());
        type(QStringLiteral("zz"));
        dialogs.answer(Answer::Cancel);
        f.Check1()->click();
        settle();
        const auto asked = [](const char* goOn, const char* stay) {
            return QStringLiteral("提示|输入表格里还有没有存盘的行。\n按“确定”%1，这些行不再保留；按“取消”%2，"
                                  "这些行留在表格里，可以用Ctrl+P存盘。")
                .arg(QString::fromUtf8(goOn), QString::fromUtf8(stay));
        };
        QCOMPARE(shownBoxes(dialogs), QStringList{asked("锁住表格", "不锁")});
        QVERIFY(f.Check1()->isChecked());
        QVERIFY(f.Button(PanelButton::SYJC)->Enabled());
        QCOMPARE(f.Daihao(0)->text(), QStringLiteral("zz"));
        QVERIFY(f.Daihao(0)->isEnabled());
        dialogs.answer(Answer::Ok);
        f.Check1()->click();
        settle();
        QVERIFY(!f.Check1()->isChecked());
        QVERIFY(!f.Button(PanelButton::SYJC)->Enabled());
        for (int c = 0; c < stockel::GridColumnCount; ++c)
            for (int r = 0; r < stockel::GridRowCount; ++r) {
                QVERIFY(!f.Cell(GridColumn(c), r)->isEnabled());
                QVERIFY(f.Cell(GridColumn(c), r)->text().isEmpty());
                QCOMPARE(f.Cell(GridColumn(c), r)->palette().color(QPalette::Base), kLightYellow);
            }
        QCOMPARE(f.State().LuRuMoShi, QStringLiteral("上月结存"));
        QCOMPARE(f.windowTitle(), QStringLiteral("上月结存"));
        QCOMPARE(f.Text1()->text(), QStringLiteral("    7  A1"));

        g.press(PanelButton::BenNianLeiJi);
        QCOMPARE(f.Label1(3)->text(), QStringLiteral("购入数量"));
        type(QStringLiteral("zz"));
        dialogs.answer(Answer::Cancel);
        g.press(PanelButton::BYHY);
        QCOMPARE(f.State().LuRuMoShi, QStringLiteral("本年累计"));
        QCOMPARE(f.Daihao(0)->text(), QStringLiteral("zz"));
        dialogs.answer(Answer::Ok);
        g.press(PanelButton::BYHY);
        QCOMPARE(shownBoxes(dialogs).mid(2), (QStringList{asked("换到“本月耗用”", "不换"), asked("换到“本月耗用”", "不换")}));
        QCOMPARE(f.Daihao(0)->text(), QString());  // OK drops what was not saved
        QCOMPARE((QStringList{f.Label1(3)->text(), f.Label1(4)->text(), f.Label1(5)->text(), f.Label1(6)->text()}),
                 (QStringList{"数量", "单价", "金额", "税额"}));
    }

    // Typing a code lists the items it begins; one left completes the row and moves on.
    void codeLookUp()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        g.cell(GridColumn::Daihao, 0)->setFocus();
        settle();
        type(QStringLiteral("a"));
        QVERIFY(f.List1()->isVisible());
        QCOMPARE(ListItems(f.List1()), (QStringList{"A-10A  棉棒", "A-11  棉签", "A1  螺丝", "A10  螺母"}));
        type(QStringLiteral("-10"));
        QCOMPARE(Row(f, 0), QStringLiteral("|1|A-10A|棉棒|个||||"));
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        QVERIFY(!f.List1()->isVisible());

        // A code stored in lower case is never suggested: the list stays, empty.
        g.cell(GridColumn::Daihao, 1)->setFocus();
        settle();
        type(QStringLiteral("a-12"));
        QVERIFY(f.List1()->isVisible());
        QCOMPARE(f.List1()->count(), 0);
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Backspace);
        QVERIFY(!f.List1()->isVisible());

        // Blanks around the code are the cell's until the look-up completes it.
        type(QStringLiteral(" a-1 "));
        QCOMPARE(g.cell(GridColumn::Daihao, 1)->text(), QStringLiteral(" a-1 "));
        QCOMPARE(f.List1()->count(), 2);

        // A click on a suggestion fills the row that looked up last, wherever the cursor is now.
        g.cell(GridColumn::ShuLiang, 3)->setFocus();
        settle();
        QTest::mouseClick(f.List1()->viewport(), Qt::LeftButton, {},
                          f.List1()->visualItemRect(f.List1()->item(1)).center());
        settle();
        QCOMPARE(Row(f, 1), QStringLiteral("|2|A-11|棉签|包||||"));
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_1"));

        // In the year to date a completed code moves on to the purchase amount.
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);  // the rows above are not kept
        g.press(PanelButton::BenNianLeiJi);
        type(QStringLiteral("a-11"));
        QCOMPARE(FocusName(), QStringLiteral("DanJia_0"));
    }

    // Enter completes a code that equals an item, also one that begins others; any other code is
    // emptied and the cursor stays.
    void enterInACodeCell()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BenNianLeiJi));
        Form1& f = *g.form;
        type(QStringLiteral("a1"));
        QCOMPARE(f.List1()->count(), 2);
        key(Qt::Key_Return);
        QCOMPARE(Row(f, 0), QStringLiteral("|1|A1|螺丝|个||||"));
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        QVERIFY(!f.List1()->isVisible());

        g.cell(GridColumn::Daihao, 1)->setFocus();
        settle();
        type(QStringLiteral("a-1"));
        key(Qt::Key_Return);
        QCOMPARE(g.cell(GridColumn::Daihao, 1)->text(), QString());
        QCOMPARE(FocusName(), QStringLiteral("Daihao_1"));
        QVERIFY(!f.List1()->isVisible());
    }

    // The last voucher number typed is offered in every empty voucher cell entered; a cell that
    // holds a number keeps it, and 0 or nothing carries nothing.
    void voucherCarry()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYGR));
        Form1& f = *g.form;
        type(QStringLiteral("0012"));
        key(Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Daihao_0"));
        QCOMPARE(g.grid()->ZuoHouFapiaohao, 12);

        // A cell left takes the window colour with black text; a cell entered closes the panels.
        QCOMPARE(f.FaPiaoHao(0)->palette().color(QPalette::Base), kWindow);
        QCOMPARE(f.FaPiaoHao(0)->palette().color(QPalette::Text), platform::VbColor(0));
        f.NiceMenuClick(3);
        to(f.FaPiaoHao(1));
        QVERIFY(!f.YuanShiShuRuL(3)->isVisible());
        QCOMPARE(f.FaPiaoHao(1)->text(), QStringLiteral("12"));
        QCOMPARE(f.FaPiaoHao(1)->selectedText(), QStringLiteral("12"));
        type(QStringLiteral("7"));
        f.FaPiaoHao(2)->setText(QStringLiteral("5"));
        to(f.FaPiaoHao(2));
        QCOMPARE(f.FaPiaoHao(2)->text(), QStringLiteral("5"));
        QCOMPARE(g.grid()->ZuoHouFapiaohao, 7);
        type(QStringLiteral("0"));  // replaces the selected 5
        to(f.FaPiaoHao(3));
        QCOMPARE(g.grid()->ZuoHouFapiaohao, 7);
        QCOMPARE(f.FaPiaoHao(3)->text(), QStringLiteral("7"));

        // Other modes offer it too.
        g.press(PanelButton::BYHY);
        QCOMPARE(f.FaPiaoHao(0)->text(), QStringLiteral("7"));
    }

    // A cell entered by a click has its text selected as one entered by a key, so the voucher
    // number typed replaces the one offered (19, then 20 typed, is 20, not 1920); a click in the
    // cell that has the focus places the cursor.
    void clickSelectsTheCell()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYGR));
        Form1& f = *g.form;
        type(QStringLiteral("19"));
        key(Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("Daihao_0"));
        QLineEdit* voucher = f.FaPiaoHao(1);
        QTest::mouseClick(voucher, Qt::LeftButton, {}, QPoint(voucher->width() - 3, voucher->height() / 2));
        settle();
        QCOMPARE(FocusName(), QStringLiteral("FaPiaoHao_1"));
        QCOMPARE(voucher->selectedText(), QStringLiteral("19"));
        type(QStringLiteral("20"));
        QCOMPARE(voucher->text(), QStringLiteral("20"));
        QTest::mouseClick(voucher, Qt::LeftButton, {}, QPoint(voucher->width() - 3, voucher->height() / 2));
        settle();
        QVERIFY(!voucher->hasSelectedText());
        QCOMPARE(voucher->cursorPosition(), 2);
    }

    // Figures take digits and one point, voucher numbers six digits; every other key is told at
    // once, by the cell's heading, so that no text stands for another number than the one
    // typed (a minus dropped, a second point). Ctrl keys and pasting type nothing, and the box's
    // own shortcuts (select all, cut) do not run.
    void cellsTakeOnlyTheirCharacters()
    {
        Grid g;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        QVERIFY(g.start(PanelButton::BYGR));
        Form1& f = *g.form;
        type(QStringLiteral("12a.3-4567"));
        QCOMPARE(f.FaPiaoHao(0)->text(), QStringLiteral("123456"));
        const QString digitsOnly = QStringLiteral("提示！|凭证号只能输入数字");
        QCOMPARE(shownBoxes(dialogs),
                 (QStringList{digitsOnly, digitsOnly, digitsOnly, QStringLiteral("提示！|凭证号最多6位")}));
        g.press(PanelButton::BenNianLeiJi);
        to(f.ShuiE(0));
        type(QStringLiteral("1-2.3.4x,5"));
        QCOMPARE(f.ShuiE(0)->text(), QStringLiteral("12.345"));
        const QString figuresOnly = QStringLiteral("提示！|耗用金额只能输入数字和小数点");
        QCOMPARE(shownBoxes(dialogs).mid(4),
                 (QStringList{QStringLiteral("提示！|耗用金额不能为负数（退货的记法见帮助里的“退货”）"),
                              QStringLiteral("提示！|耗用金额里只能有一个小数点"), figuresOnly, figuresOnly}));
        // A point typed over a selection that holds the other is the only one.
        f.ShuiE(0)->setSelection(2, 1);
        type(QStringLiteral("."));
        QCOMPARE(f.ShuiE(0)->text(), QStringLiteral("12.345"));
        QCOMPARE(dialogs.records().size(), 8);
        f.ShuiE(0)->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        for (char c : {'X', 'A', 'V', 'Z', 'C'})
            ctrl(c);
        QTest::keyClick(focus(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(f.ShuiE(0)->text(), QStringLiteral("12.345"));
        QCOMPARE(dialogs.records().size(), 8);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
        QCOMPARE(FocusName(), QStringLiteral("ShuiE_0"));
    }

    // Ctrl+A, D, W and X move through the mode's columns and rows, wrapping round.
    void movesByMode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("cells");  // the focus after each key
        QTest::newRow("上月结存") << "Check1" << "Daihao_0" << "DDDAWX"
                              << QStringList{"ShuLiang_0", "DanJia_0", "Daihao_0", "DanJia_0", "DanJia_9", "DanJia_0"};
        QTest::newRow("本月购入") << "BYGR" << "ShuLiang_4" << "DDAXW"
                              << QStringList{"JinE_4", "Daihao_4", "JinE_4", "JinE_5", "JinE_4"};
        QTest::newRow("本月耗用") << "BYHY" << "Daihao_9" << "DAXW"
                              << QStringList{"ShuLiang_9", "Daihao_9", "Daihao_0", "Daihao_9"};
        QTest::newRow("本月耗用, voucher cell") << "BYHY" << "FaPiaoHao_2" << "DAWX"
                                          << QStringList{"FaPiaoHao_2", "FaPiaoHao_2", "FaPiaoHao_2", "FaPiaoHao_2"};
        QTest::newRow("本年累计") << "BenNianLeiJi" << "ShuLiang_3" << "DAWX"
                              << QStringList{"ShuLiang_3", "ShuLiang_3", "ShuLiang_3", "ShuLiang_3"};
    }
    void movesByMode()
    {
        QFETCH(QString, button);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QStringList, cells);
        Grid g;
        QVERIFY(g.start());
        if (button == QLatin1String("Check1"))
            g.form->Check1()->click();
        else
            g.press(ButtonNamed(button));
        g.form->findChild<QLineEdit*>(start)->setFocus();
        settle();
        QStringList seen;
        for (QChar k : keys) {
            ctrl(char(k.unicode()));
            seen << FocusName();
        }
        QCOMPARE(seen, cells);
    }

    // Enter computes the row: the opening stock's amount, the purchase's price.
    void rowArithmetic()
    {
        Grid g;
        QVERIFY(g.start());
        Form1& f = *g.form;
        f.Check1()->click();
        settle();
        type(QStringLiteral("a1"));
        key(Qt::Key_Return);
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        QCOMPARE(f.JinE(0)->text(), QStringLiteral("0.00"));
        QCOMPARE(FocusName(), QStringLiteral("DanJia_0"));
        type(QStringLiteral("1.5"));
        key(Qt::Key_Return);
        QCOMPARE(f.JinE(0)->text(), QStringLiteral("3.00"));
        QCOMPARE(FocusName(), QStringLiteral("Daihao_1"));

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);  // the opening-stock row above is not kept
        g.press(PanelButton::BYGR);
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        type(QStringLiteral("a-10"));
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        key(Qt::Key_Return);  // no quantity: no price, and the cursor stays
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        type(QStringLiteral("0"));
        key(Qt::Key_Return);
        type(QStringLiteral("10"));
        key(Qt::Key_Return);
        QCOMPARE(f.DanJia(0)->text(), QString());  // quantity 0
        QCOMPARE(FocusName(), QStringLiteral("FaPiaoHao_1"));
        to(f.ShuLiang(0));
        type(QStringLiteral("4"));
        key(Qt::Key_Return);
        QCOMPARE(f.DanJia(0)->text(), QStringLiteral("2.500000000"));
    }

    // Enter in the last cell of row 9 that takes input saves the page as Ctrl+P does, in every
    // mode: the keys that follow go to the top of the fresh page, never into a saved row. On an
    // empty cell Enter stays, and the digits typed next go into that cell, not the code.
    void lastRowEndsThePage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("first");  // the cell the fresh page starts in
        QTest::newRow("上月结存") << "Check1" << "2024年12月/明细/MingXi.SYJC" << "Daihao_0";
        QTest::newRow("本月购入") << "BYGR" << "2024年12月/明细/MingXi.BYGR" << "FaPiaoHao_0";
        QTest::newRow("本月耗用") << "BYHY" << "2024年12月/明细/MingXi.BYHY" << "FaPiaoHao_0";
        QTest::newRow("本年累计") << "BenNianLeiJi" << "2024年11月/BNLJ" << "Daihao_0";
    }
    void lastRowEndsThePage()
    {
        QFETCH(QString, mode);
        QFETCH(QString, file);
        QFETCH(QString, first);
        Grid g;
        QVERIFY(g.start());
        Form1& f = *g.form;
        if (mode == QLatin1String("Check1")) {
            f.Check1()->click();
            settle();
        } else {
            g.press(ButtonNamed(mode));
        }
        const stockel::EntryMode& m = *stockel::EntryModeNamed(g.suite.state.LuRuMoShi);
        QLineEdit* last = g.cell(m.LastColumn(), 9);
        f.Daihao(9)->setText(QStringLiteral("A1"));  // A1 and A10: not completed
        f.ShuLiang(9)->setText(QStringLiteral("3"));
        f.DanJia(9)->setText(QStringLiteral("2"));   // the year to date's purchase amount
        last->clear();
        to(last);
        ScriptedDialogs dialogs;
        key(Qt::Key_Return);  // empty: nothing saved, the cursor stays
        QCOMPARE(FocusName(), last->objectName());
        QVERIFY(dialogs.records().isEmpty());
        type(QStringLiteral("3"));
        QCOMPARE(f.Daihao(9)->text(), QStringLiteral("A1"));
        dialogs.answer(Answer::Ok);
        key(Qt::Key_Return);
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        const QByteArray saved = testfiles::readAll(g.suite.path(file));
        QCOMPARE(saved.count("\r\n"), 1);
        QVERIFY(saved.startsWith(Gbk(Blanks(3) + "10" + Blanks(13) + "A1")));
        QCOMPARE(FocusName(), first);
        QCOMPARE(Serials(f), SerialsFrom(11));
        type(QStringLiteral("7"));
        QCOMPARE(g.cell(first.startsWith(u'F') ? GridColumn::FaPiaoHao : GridColumn::Daihao, 0)->text(), QStringLiteral("7"));
        QCOMPARE(testfiles::readAll(g.suite.path(file)), saved);

        // Tab there does the same, instead of leaving the grid for the switch below it.
        f.Daihao(9)->setText(QStringLiteral("A1"));
        f.ShuLiang(9)->setText(QStringLiteral("4"));
        f.DanJia(9)->setText(QStringLiteral("2"));
        last->setText(QStringLiteral("4"));
        to(last);
        dialogs.answer(Answer::Ok);
        key(Qt::Key_Tab);
        QCOMPARE(shownBoxes(dialogs), (QStringList{kSaved, kSaved}));
        QCOMPARE(testfiles::readAll(g.suite.path(file)).count("\r\n"), 2);
        QCOMPARE(FocusName(), first);
    }

    // A page save computes every row with a code as Enter in its cells would, whatever key
    // left them: the amount after Enter on the quantity only, after a corrected price, after
    // Tab; the purchase price after Tab. An empty row stays empty.
    void pageSaveComputesEveryRow()
    {
        Grid g;
        QVERIFY(g.start());
        Form1& f = *g.form;
        f.Check1()->click();
        settle();
        type(QStringLiteral("a-10"));  // completed
        type(QStringLiteral("10"));
        key(Qt::Key_Return);
        type(QStringLiteral("5"));      // no Enter
        to(f.Daihao(1));
        type(QStringLiteral("a-11"));
        type(QStringLiteral("100"));
        key(Qt::Key_Return);
        type(QStringLiteral("0.5"));
        key(Qt::Key_Return);
        QCOMPARE(f.JinE(1)->text(), QStringLiteral("50.00"));
        to(f.DanJia(1));
        type(QStringLiteral("0.6"));    // corrected, no Enter
        to(f.Daihao(3));
        type(QStringLiteral("a-10"));
        type(QStringLiteral("4"));
        key(Qt::Key_Tab);
        type(QStringLiteral("2.5"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QStringList amounts;
        for (const QByteArray& line : testfiles::readAll(g.suite.path(QStringLiteral("2024年12月/明细/MingXi.SYJC"))).split('\n'))
            if (!line.isEmpty())
                amounts << QString::fromLatin1(line.mid(86, 20)).trimmed();
        QCOMPARE(amounts, (QStringList{"50.00", "60.00", "10.00"}));

        g.press(PanelButton::BYGR);
        type(QStringLiteral("12"));
        key(Qt::Key_Return);
        type(QStringLiteral("a-11"));
        type(QStringLiteral("4"));
        key(Qt::Key_Tab);
        type(QStringLiteral("10"));
        dialogs.answer(Answer::Ok);
        ctrl('P');
        const QByteArray purchase = testfiles::readAll(g.suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR")));
        QCOMPARE(QString::fromLatin1(purchase.mid(66, 20)).trimmed(), QStringLiteral("2.500000000"));
    }

    // A row the page would save must name an item: a code typed and left with Tab (A-1 begins
    // two items) or a row whose code Enter cleared is refused, naming the row, and nothing is
    // written; a code that is an item's in other letter case is completed as Enter would.
    void pageOfUnknownCodes()
    {
        Grid g;
        const QString file = g.suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR"));
        QVERIFY(g.start(PanelButton::BYGR));
        Form1& f = *g.form;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        type(QStringLiteral("11"));
        key(Qt::Key_Return);
        type(QStringLiteral("a-1"));
        key(Qt::Key_Tab);
        type(QStringLiteral("5"));
        key(Qt::Key_Tab);
        type(QStringLiteral("2"));
        ctrl('P');
        const QString again = QStringLiteral("，这一页没有存盘。\n请在这一行的代号栏输入代号按回车（或从列表里选；"
                                             "新产品按Ctrl+J添加），再按Ctrl+P。");
        QCOMPARE(shownBoxes(dialogs),
                 QStringList{QStringLiteral("提示！|表格第1行（序号1）的代号“a-1”不是产品代码表（报价.xlsx）里的代号") + again});
        QVERIFY(!QFile::exists(file));
        QCOMPARE(FocusName(), QStringLiteral("Daihao_0"));
        QCOMPARE(Row(f, 0), QStringLiteral("11|1|a-1|||5|0.400000000|2|"));

        type(QStringLiteral("a1"));  // begins A1 and A10: not completed while typing
        QCOMPARE(f.Daihao(0)->text(), QStringLiteral("a1"));
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs).mid(1), QStringList{kSaved});
        QCOMPARE(testfiles::readAll(file),
                 Gbk(Blanks(4) + "1" + Blanks(13) + "A1" + Blanks(22) + QStringLiteral("螺丝") + Blanks(8) + QStringLiteral("个")
                     + Blanks(9) + "5" + Blanks(9) + "0.400000000" + Blanks(16) + "2.00" + Blanks(16) + "0.00" + Blanks(18)
                     + "11\r\n"));

        // Enter on a code that begins two items empties it; the figures typed after it are no line.
        key(Qt::Key_Return);  // the voucher number offered
        type(QStringLiteral("a-1"));
        key(Qt::Key_Return);
        QCOMPARE(f.Daihao(0)->text(), QString());
        key(Qt::Key_Tab);
        type(QStringLiteral("3"));
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs).mid(2), QStringList{QStringLiteral("提示！|表格第1行（序号2）有数字却没有代号") + again});
        QCOMPARE(testfiles::readAll(file).count('\n'), 1);
    }

    // A row whose quantity is left empty (a Tab past it) is no line of the file, so the figures
    // typed in it would vanish under "存盘完毕": the page is refused, the cursor where the figure
    // goes; with the figure typed there the page saves.
    void figuresWithoutTheirQuantity_data()
    {
        QTest::addColumn<QString>("button");  // a control name or Check1
        QTest::addColumn<QString>("keys");    // \t a Tab, \r an Enter, else typed
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("needed");
        QTest::addColumn<QString>("focusCell");
        QTest::addColumn<QString>("mend");
        QTest::newRow("本月购入: an amount") << "BYGR" << "11\ra1\r\t5" << "2024年12月/明细/MingXi.BYGR" << "数量"
                                      << "ShuLiang_0" << "2";
        QTest::newRow("上月结存: a price") << "Check1" << "a1\r\t3" << "2024年12月/明细/MingXi.SYJC" << "数量"
                                     << "ShuLiang_0" << "2";
        QTest::newRow("本年累计: a purchase quantity alone")
            << "BenNianLeiJi" << "a1\r5" << "2024年11月/BNLJ" << "购入金额和耗用数量" << "DanJia_0" << "9";
    }
    void figuresWithoutTheirQuantity()
    {
        QFETCH(QString, button);
        QFETCH(QString, keys);
        QFETCH(QString, file);
        QFETCH(QString, needed);
        QFETCH(QString, focusCell);
        QFETCH(QString, mend);
        Grid g;
        QVERIFY(g.start());
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        if (button == QLatin1String("Check1"))
            g.form->Check1()->click();
        else
            g.press(ButtonNamed(button));
        settle();
        for (const QChar k : keys) {
            if (k == QLatin1Char('\t'))
                key(Qt::Key_Tab);
            else if (k == QLatin1Char('\r'))
                key(Qt::Key_Return);
            else
                type(QString(k));
        }
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs),
                 QStringList{QStringLiteral("提示！|表格第1行（序号1）有数字，但%1是空的或0：这样的行不存进文件，这一页没有存盘。\n"
                                            "请在这一行填上%1（这一行不要了，就把它的数字都删掉），再按Ctrl+P。")
                                 .arg(needed)});
        QVERIFY(!QFile::exists(g.suite.path(file)));
        QCOMPARE(FocusName(), focusCell);
        type(mend);
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs).mid(1), QStringList{kSaved});
        QCOMPARE(testfiles::readAll(g.suite.path(file)).count("\r\n"), 1);
    }

    // Ctrl+P: the page's rows with a quantity appended as detail lines, the grid numbered on
    // from the file's last line, the cursor back in the first voucher cell with its number.
    void pageSave()
    {
        Grid g;
        const QString file = g.suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR"));
        const QByteArray before = Gbk(Blanks(4) + "2" + Blanks(11) + "A1" + "\r\n");
        WriteFile(file, before);
        QVERIFY(g.start(PanelButton::BYGR));
        Form1& f = *g.form;
        QCOMPARE(Serials(f), SerialsFrom(3));
        type(QStringLiteral("12"));
        key(Qt::Key_Return);
        type(QStringLiteral("a-10"));
        type(QStringLiteral("4"));
        key(Qt::Key_Return);
        type(QStringLiteral("10"));
        key(Qt::Key_Return);
        QCOMPARE(f.DanJia(0)->text(), QStringLiteral("2.500000000"));
        // Row 1: a code without a quantity is left out.
        to(f.Daihao(1));
        type(QStringLiteral("a1"));
        key(Qt::Key_Return);

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QCOMPARE(testfiles::readAll(file), before + PurchaseLine());
        QCOMPARE(PurchaseLine().size(), 148);
        QCOMPARE(Serials(f), SerialsFrom(4));
        QCOMPARE(f.Text1()->text(), common::FromGbkLossy(PurchaseLine().chopped(2)));
        QCOMPARE(FocusName(), QStringLiteral("FaPiaoHao_0"));
        QCOMPARE(f.FaPiaoHao(0)->text(), QStringLiteral("12"));
        for (int r = 0; r < stockel::GridRowCount; ++r) {
            QCOMPARE(Row(f, r), (r == 0 ? QStringLiteral("12|") : QStringLiteral("|")) + QString::number(4 + r)
                                    + QStringLiteral("|||||||"));
            QCOMPARE(f.XuHao(r)->palette().color(QPalette::Base), kWindow);
        }
        QCOMPARE(g.suite.state.XiaYiXuHao, 4);
    }

    // A page of rows without a quantity writes nothing and still numbers on from the file.
    void emptyPageNumbersOnFromTheFile()
    {
        Grid g;
        const QString file = g.suite.path(QStringLiteral("2024年12月/明细/MingXi.BYHY"));
        const QByteArray before = Gbk(Blanks(3) + "12" + Blanks(11) + "A1" + "\r\n");
        WriteFile(file, before);
        QVERIFY(g.start());
        g.press(PanelButton::BYHY);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QCOMPARE(testfiles::readAll(file), before);
        QCOMPARE(Serials(*g.form), SerialsFrom(13));
    }

    // A page the file does not take stays in the grid as typed.
    void failedSaveKeepsTheGrid()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        type(QStringLiteral("a1"));
        key(Qt::Key_Return);
        type(QStringLiteral("3"));
        // A file where the month's 明细 folder belongs.
        const QString folder = g.suite.path(QStringLiteral("2024年12月/明细"));
        QVERIFY(QDir(folder).removeRecursively());
        WriteFile(folder, "not a folder");
        QStringList rows;
        for (int r = 0; r < stockel::GridRowCount; ++r)
            rows << Row(f, r);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ctrl('P');
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(dialogs.records().first().text.contains(QStringLiteral("MingXi.BYHY")));
        QVERIFY(dialogs.records().first().text != QStringLiteral("存盘完毕"));
        QStringList after;
        for (int r = 0; r < stockel::GridRowCount; ++r)
            after << Row(f, r);
        QCOMPARE(after, rows);
        QCOMPARE(f.Text1()->text(), QString());
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        QCOMPARE(f.ShuLiang(0)->text(), QStringLiteral("3"));
    }

    // Ctrl+B numbers the serials from the row on; answers that give nothing change nothing.
    void renumbering()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(3));
        ScriptedDialogs dialogs;
        for (const char* answer : {"0", "", "40000", "32767"})
            dialogs.input(QString::fromLatin1(answer));
        dialogs.cancelInput();
        for (int i = 0; i < 5; ++i)
            ctrl('B');
        QCOMPARE(Serials(f), SerialsFrom(1));
        dialogs.input(QStringLiteral("101"));
        ctrl('B');
        QCOMPARE(Serials(f), (QStringList{"1", "2", "3", "101", "102", "103", "104", "105", "106", "107"}));
        to(f.ShuLiang(0));
        dialogs.input(QStringLiteral("-5"));
        ctrl('B');
        QCOMPARE(Serials(f).mid(0, 3), (QStringList{"-5", "-4", "-3"}));
        QCOMPARE(dialogs.records().first().title, QStringLiteral("输入编号"));
        QCOMPARE(dialogs.records().first().text, QStringLiteral("输入编号为纯数字"));
        QCOMPARE(dialogs.records().first().defaultText, QString());
        QCOMPARE(f.ShuLiang(0)->text(), QString());
    }

    // A QShortcut of the window on Ctrl+P does not take the key from a cell.
    void cellsTakeCtrlKeysBeforeShortcuts()
    {
        Grid g;
        QVERIFY(g.start());
        int fired = 0;
        QShortcut shortcut(QKeySequence(QStringLiteral("Ctrl+P")), g.form.get());
        connect(&shortcut, &QShortcut::activated, this, [&] { ++fired; });
        QShortcut selectAll(QKeySequence(QStringLiteral("Ctrl+D")), g.form.get());
        connect(&selectAll, &QShortcut::activated, this, [&] { ++fired; });
        g.press(PanelButton::BYHY);
        to(g.form->Daihao(0));
        QTest::keyClick(focus(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(FocusName(), QStringLiteral("ShuLiang_0"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        QTest::keyClick(focus(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QCOMPARE(fired, 0);
    }

    // Ctrl+J: the add-item dialog over a disabled main window; the item goes to the workbook and
    // the table and fills the row.
    void addItemDialog()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(2));
        ctrl('J');
        auto* dialog = f.findChild<stockel::Form2*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitFor([&] { return focus() == dialog->Text2(); }));
        QVERIFY(!f.isEnabled());
        QVERIFY(dialog->isEnabled());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form2"));
        QCOMPARE(dialog->Text1()->text(), QStringLiteral("111"));
        QVERIFY(!dialog->Text1()->isEnabled());
        QVERIFY(!dialog->Image2()->pixmap().isNull());
        QCOMPARE(g.grid()->TianJiaHang, 2);
        type(QStringLiteral("a-10b"));
        key(Qt::Key_Return);
        type(QStringLiteral("abc"));
        key(Qt::Key_Return);
        type(QStringLiteral("kg"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), dialog->Text2());  // Enter goes round the three boxes
        to(dialog->Text4());
        QPointer<stockel::Form2> open(dialog);
        ctrl('P');
        QVERIFY(QTest::qWaitFor([&] { return open.isNull(); }));
        QVERIFY(f.isEnabled());
        QCOMPARE(Row(f, 2), QStringLiteral("|3|A-10B|ABC|KG||||"));
        QCOMPARE(Items(g.suite.state).last(), QStringLiteral("6|A-10B|ABC|KG"));
        QVERIFY(QTest::qWaitFor([] { return FocusName() == QStringLiteral("ShuLiang_2"); }));
        stockel::StockelState restarted;
        QVERIFY(stockel::LoadBaoJia(restarted));
        QCOMPARE(Items(restarted), Items(g.suite.state));
    }

    // The dialog closes on a duplicate after its message, on Esc, on the close box and on Ctrl+P
    // without a name; every way enables the main window, and none adds anything.
    void addItemDialogClosesWithoutAdding_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");  // P, Esc, close
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("duplicate") << " a1 " << "x" << "P" << QStringList{"提示！|编号 A1 已经存在！"};
        QTest::newRow("no name") << "B9" << "" << "P" << QStringList();
        QTest::newRow("Esc") << "B9" << "x" << "Esc" << QStringList();
        QTest::newRow("close box") << "B9" << "x" << "close" << QStringList();
    }
    void addItemDialogClosesWithoutAdding()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(QStringList, boxes);
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(0));
        const QStringList items = Items(g.suite.state);
        ctrl('J');
        QPointer<stockel::Form2> dialog = f.findChild<stockel::Form2*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitFor([&] { return focus() == dialog->Text2(); }));
        type(code);
        key(Qt::Key_Return);
        type(name);
        ScriptedDialogs dialogs;
        if (!boxes.isEmpty())
            dialogs.answer(Answer::Ok);
        if (how == QLatin1String("P")) {
            ctrl('P');
        } else if (how == QLatin1String("Esc")) {
            key(Qt::Key_Escape);
        } else {
            dialog->close();
        }
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));
        QCOMPARE(shownBoxes(dialogs), boxes);
        QVERIFY(f.isEnabled());
        QCOMPARE(Items(g.suite.state), items);
        QCOMPARE(f.Daihao(0)->text(), QString());
        QVERIFY(QTest::qWaitFor([] { return FocusName() == QStringLiteral("Daihao_0"); }));
    }

    // A name too long for the detail line keeps the dialog open with what was typed, the
    // cursor in the name; mended, the item is added.
    void addItemDialogKeepsATextToMend()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(4));
        ctrl('J');
        QPointer<stockel::Form2> dialog = f.findChild<stockel::Form2*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitFor([&] { return focus() == dialog->Text2(); }));
        type(QStringLiteral("x-1"));
        key(Qt::Key_Return);
        type(QStringLiteral("一二三四五六七八九十一二三四"));
        key(Qt::Key_Return);
        type(QStringLiteral("个"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ctrl('P');
        QCOMPARE(shownBoxes(dialogs), QStringList{"提示！|名称不能超过26个字节"});
        settle();
        QVERIFY(dialog);
        QVERIFY(!f.isEnabled());
        QCOMPARE(focus(), dialog->Text3());
        QCOMPARE((QStringList{dialog->Text2()->text(), dialog->Text3()->text(), dialog->Text4()->text()}),
                 (QStringList{"x-1", "一二三四五六七八九十一二三四", "个"}));
        type(QStringLiteral("一二三"));  // the whole name was selected
        ctrl('P');
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));
        QVERIFY(f.isEnabled());
        QCOMPARE(Row(f, 4), QStringLiteral("|5|X-1|一二三|个||||"));
        QCOMPARE(Items(g.suite.state).last(), QStringLiteral("6|X-1|一二三|个"));
    }

    // Ctrl+K: the search dialog lists names holding the typed text; its code goes back into the
    // row's code cell, which completes the row.
    void findItemDialog()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(1));
        bool wasDisabled = false;
        QStringList listed;
        QString single;
        const bool seen = testfiles::WithModal<stockel::Form3>([] { ctrl('K'); },
                                                               [&](stockel::Form3* d) {
                                                                   wasDisabled = !f.isEnabled();
                                                                   QCOMPARE(d->windowTitle(), QStringLiteral("Form3"));
                                                                   typeInto(d->Text1(), QStringLiteral("棉"));
                                                                   listed = ListItems(d->List1());
                                                                   QCOMPARE(d->Text2()->text(), QString());
                                                                   typeInto(d->Text1(), QStringLiteral("签"));
                                                                   single = d->Text2()->text();
                                                                   QTest::keyClick(d->Text1(), Qt::Key_Return);
                                                               });
        QVERIFY(seen);
        QVERIFY(wasDisabled);
        QVERIFY(f.isEnabled());
        QCOMPARE(listed, (QStringList{"A-10A  棉棒", "A-11  棉签"}));
        QCOMPARE(single, QStringLiteral("A-11"));
        QCOMPARE(g.grid()->XuanDingDaiHao, QStringLiteral("A-11"));
        QCOMPARE(Row(f, 1), QStringLiteral("|2|A-11|棉签|包||||"));
        QVERIFY(QTest::qWaitFor([] { return FocusName() == QStringLiteral("ShuLiang_1"); }));
    }

    // A choice made with the arrows is handed back by Esc; closing without a choice empties the
    // code cell.
    void findItemDialogHandsBackWhatItHolds()
    {
        Grid g;
        QVERIFY(g.start(PanelButton::BYHY));
        Form1& f = *g.form;
        to(f.Daihao(0));
        QVERIFY(testfiles::WithModal<stockel::Form3>([] { ctrl('K'); },
                                                     [&](stockel::Form3* d) {
                                                         typeInto(d->Text1(), QStringLiteral("螺"));
                                                         d->List1()->setCurrentRow(0);
                                                         QTest::keyClick(d->List1(), Qt::Key_Down);
                                                         QTest::keyClick(d->List1(), Qt::Key_Escape);
                                                     }));
        QCOMPARE(Row(f, 0), QStringLiteral("|1|A10|螺母|个||||"));

        // A double-click hands back the item clicked.
        to(f.Daihao(2));
        QVERIFY(testfiles::WithModal<stockel::Form3>([] { ctrl('K'); },
                                                     [&](stockel::Form3* d) {
                                                         typeInto(d->Text1(), QStringLiteral("螺"));
                                                         QListWidget* list = d->List1();
                                                         const QPoint at = list->visualItemRect(list->item(1)).center();
                                                         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                                                         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                                                         settle();
                                                         QVERIFY(!d->isVisible());
                                                     }));
        QCOMPARE(Row(f, 2), QStringLiteral("|3|A10|螺母|个||||"));

        to(f.Daihao(1));
        f.Daihao(1)->setText(QStringLiteral("zz"));
        QVERIFY(testfiles::WithModal<stockel::Form3>([] { ctrl('K'); },
                                                     [&](stockel::Form3* d) {
                                                         typeInto(d->Text1(), QStringLiteral("钢"));
                                                         d->close();
                                                     }));
        QCOMPARE(f.Daihao(1)->text(), QString());
        QVERIFY(f.isEnabled());
    }
};

QTEST_MAIN(TestEntryGrid)
#include "test_entry_grid.moc"
