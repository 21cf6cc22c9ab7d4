#include "inventory/entry/entry_grid.h"

#include "button/command.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "forms/filtered_box.h"
#include "forms/input_helpers.h"
#include "inventory/entry/add_item_dialog.h"
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/find_item_dialog.h"
#include "inventory/entry/grid_keys.h"
#include "inventory/entry/grid_rules.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/stockel_state.h"
#include "inventory/entry/unsaved_rows.h"
#include "platform/dialogs.h"
#include "platform/key_phases.h"
#include "platform/keys.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace stockel {

namespace {

constexpr std::uint32_t WindowColour = 0x80000005;
constexpr std::uint32_t Black = 0;

// The grid's look without the focus: the window colour with black text.
void WindowLook(QLineEdit* cell)
{
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, platform::VbColor(WindowColour));
    pal.setColor(QPalette::Text, platform::VbColor(Black));
    cell->setPalette(pal);
}

// Cells whose keys pass a character filter take no text another way.
bool Filtered(GridColumn column)
{
    switch (column) {
    case GridColumn::FaPiaoHao:
    case GridColumn::ShuLiang:
    case GridColumn::DanJia:
    case GridColumn::JinE:
    case GridColumn::ShuiE: return true;
    default: return false;
    }
}

// The cells that type: they get the focus looks and the key handling.
bool Typed(GridColumn column) { return Filtered(column) || column == GridColumn::Daihao; }

// Every column but the serial numbers, which only the program fills.
constexpr GridColumn ModeColumns[] = {GridColumn::FaPiaoHao, GridColumn::Daihao, GridColumn::MingCheng,
                                      GridColumn::DanWei,    GridColumn::ShuLiang, GridColumn::DanJia,
                                      GridColumn::JinE,      GridColumn::ShuiE};

// A heading shows whole: the year to date's longer ones in a smaller font, the others back in
// the headings' own size.
void SetHeading(QLabel* label, const QString& text)
{
    constexpr int HeadingPointSize = 11, SmallestPointSize = 8;
    QFont font = label->font();
    font.setPointSize(HeadingPointSize);
    font.setPointSize(common::FittingPointSize(font, text, label->contentsRect().width(), SmallestPointSize));
    label->setFont(font);
    label->setText(text);
}

// The suggestion list's height, and the room between it and the row it serves.
constexpr int List1HeightTwips = 2400;
constexpr int List1GapTwips = 30;

// A name or unit from the item table shows whole where it can: in a smaller font when its cell
// is too narrow for the cells' own, and from its first character, the whole text in the cell's
// tip when even the smallest font does not hold it.
void ShowWhole(QLineEdit* cell)
{
    constexpr int CellPointSize = 12, SmallestPointSize = 7;
    QFont font = cell->font();
    font.setPointSize(CellPointSize);
    cell->setFont(font);
    common::ShrinkFontToFit(cell, SmallestPointSize);
    cell->setCursorPosition(0);
    const bool whole = QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <= common::TextRoom(cell);
    cell->setToolTip(whole ? QString() : cell->text());
}

}  // namespace

EntryGrid::EntryGrid(Form1& form, StockelState& state) : QObject(&form), form_(form), state_(state)
{
    setObjectName(QStringLiteral("EntryGrid"));
    for (int r = 0; r < GridRowCount; ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            if (Typed(GridColumn(c)))
                InstallCell(GridColumn(c), r);
    connect(&form_, &Form1::List1ItemClicked, this, &EntryGrid::List1Click);
    for (int r = 0; r < GridRowCount; ++r)
        for (GridColumn c : {GridColumn::MingCheng, GridColumn::DanWei}) {
            QLineEdit* cell = Cell(c, r);
            connect(cell, &QLineEdit::textChanged, this, [cell] { ShowWhole(cell); });
        }
}

void EntryGrid::InstallCell(GridColumn column, int row)
{
    QLineEdit* cell = Cell(column, row);
    platform::KeyHandlers h;
    h.gotFocus = [this, column, row] { GotFocus(column, row); };
    h.lostFocus = [this, column, row] { LostFocus(column, row); };
    // Ctrl with a letter is a command of the grid, whatever the box would make of it (select
    // all, cut, paste, undo): it is handled here and goes no further.
    h.keyDown = [this, column, row](int& keyCode, int shift) {
        if (Filtered(column) && filtered_box::IsPasteKey(keyCode, shift)) {
            keyCode = 0;
            return;
        }
        if (int code = ControlCode(keyCode, shift)) {
            CellKey(column, row, code);
            keyCode = 0;
        }
    };
    h.keyPress = [this, column, row](int& keyAscii) { CellKey(column, row, keyAscii); };
    platform::InstallKeyHandlers(cell, h);
    // Shortcuts of the window or the application must not take these keys before the cell does.
    cell->installEventFilter(this);
    if (Filtered(column))
        filtered_box::CloseSideDoors(cell);
    if (column == GridColumn::Daihao)
        connect(cell, &QLineEdit::textChanged, this, [this, row] { LookUp(row); });
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A Tab typed in the last cell of the page ends it as Enter does, rather than leaving the
    // grid for the switch below it, where the next key would reset the grid. Tabs the program
    // posts itself (Enter's) are not typed and move on as usual.
    if (event->type() == QEvent::KeyPress && event->spontaneous()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            const EntryMode* mode = Mode();
            if (mode && watched == Cell(mode->LastColumn(), GridRowCount - 1)
                && EndsPage(mode->LastColumn(), GridRowCount - 1)) {
                CunPan();
                return true;
            }
        }
    }
    // A cell entered by a click has its whole text selected, as one entered by a key: typing
    // replaces it rather than joining the voucher number offered there (19, then 20 typed, made
    // 1920). The click that brought the focus places no cursor; a later click in the cell does.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        clickFocused_ = qobject_cast<QLineEdit*>(watched);
    else if (event->type() == QEvent::FocusOut)
        clickFocused_ = nullptr;
    else if (event->type() == QEvent::MouseButtonPress) {
        auto* cell = qobject_cast<QLineEdit*>(watched);
        if (cell && (!cell->hasFocus() || clickFocused_ == cell)) {
            clickFocused_ = nullptr;
            if (!cell->hasFocus())
                cell->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ControlCode(platform::VbKeyCode(key), platform::VbShift(key->modifiers())) != 0) {
            key->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QLineEdit* EntryGrid::Cell(GridColumn column, int row) const { return form_.Cell(column, row); }

const EntryMode* EntryGrid::Mode() const { return EntryModeNamed(state_.LuRuMoShi); }

// ---- Modes ----------------------------------------------------------------------------------

// ChuShiHuaBiaoGe: locking the cells passes the focus along the grid; no cell acts on it.
void EntryGrid::ResetGrid()
{
    resetting_ = true;
    form_.ChuShiHuaBiaoGe();
    resetting_ = false;
}

void EntryGrid::ClearGrid()
{
    resetting_ = true;
    form_.QingKongBiaoGe();
    resetting_ = false;
}

void EntryGrid::EnterMode(const EntryMode& mode)
{
    // A fresh grid drops the rows typed and not yet saved: asked first, as before a restart.
    if (form_.GridHoldsInput() && !DropUnsavedRows(QStringLiteral("换到“%1”").arg(mode.Name()), QStringLiteral("不换")))
        return;
    SwitchMode(mode);
}

void EntryGrid::SwitchMode(const EntryMode& mode)
{
    form_.YuanShiShuRuL(1)->hide();
    ResetGrid();
    form_.setWindowTitle(mode.Name());
    for (int i = 0; i < 4; ++i)
        SetHeading(form_.Label1(3 + i), QString::fromUtf16(mode.headings[static_cast<size_t>(i)]));
    for (int r = 0; r < GridRowCount; ++r)
        for (GridColumn c : ModeColumns)
            Cell(c, r)->setEnabled(mode.Editable(c));
    for (int r = 0; r < GridRowCount; ++r)
        for (GridColumn c : ModeColumns)
            WindowLook(Cell(c, r));
    // The voucher cells offer the carried number when they get the focus, so in the modes that
    // start there the cursor comes last.
    if (mode.firstFocus == GridColumn::Daihao) {
        state_.LuRuMoShi = mode.Name();
        Cell(mode.firstFocus, 0)->setFocus(Qt::OtherFocusReason);
        ShowLastLine(mode);
    } else {
        ShowLastLine(mode);
        state_.LuRuMoShi = mode.Name();
        Cell(mode.firstFocus, 0)->setFocus(Qt::OtherFocusReason);
    }
}

void EntryGrid::ShowLastLine(const EntryMode& mode)
{
    ZuiHouShuRuHang = DuZuiHouHang(EntryFilePath(state_, mode));
    form_.Text1()->setText(ZuiHouShuRuHang);
    ZuiHouShuRuHangXuHao = SerialOfLine(ZuiHouShuRuHang);
    for (int r = 0; r < GridRowCount; ++r)
        Cell(GridColumn::XuHao, r)->setText(QString::number(qint64(ZuiHouShuRuHangXuHao) + r + 1));
}

void EntryGrid::Check1Click()
{
    QCheckBox* check = form_.Check1();
    const bool ticked = check->isChecked();
    if (form_.GridHoldsInput()
        && !DropUnsavedRows(ticked ? QStringLiteral("换到“%1”").arg(ShangYueJieCun().Name()) : QStringLiteral("锁住表格"),
                            ticked ? QStringLiteral("不换") : QStringLiteral("不锁"))) {
        // The switch goes back to what it was, and so does everything it governs.
        const QSignalBlocker quiet(check);
        check->setChecked(!ticked);
        return;
    }
    plinthex::command* syjc = form_.Button(PanelButton::SYJC);
    if (ticked) {
        syjc->SetEnabled(true);
        SwitchMode(ShangYueJieCun());
        return;
    }
    syjc->SetEnabled(false);
    ResetGrid();
}

// ---- Cells: focus, voucher carry, look-up ------------------------------------------------------

void EntryGrid::GotFocus(GridColumn column, int row)
{
    if (resetting_)
        return;
    form_.HideAllPanels();
    QLineEdit* cell = Cell(column, row);
    // The voucher number typed last is offered where none is yet; a cell that holds one keeps
    // it, so passing through a row never moves it to another voucher.
    if (column == GridColumn::FaPiaoHao && ZuoHouFapiaohao != 0 && cell->text().isEmpty())
        cell->setText(QString::number(ZuoHouFapiaohao));
    common::FocusColour(cell);
}

void EntryGrid::LostFocus(GridColumn column, int row)
{
    if (resetting_)
        return;
    QLineEdit* cell = Cell(column, row);
    if (column == GridColumn::FaPiaoHao) {
        // At most six digits: always a whole number within range.
        const double value = std::nearbyint(common::LeadingNumber(cell->text()));
        if (value != 0 && std::fabs(value) <= std::numeric_limits<qint32>::max())
            ZuoHouFapiaohao = static_cast<qint32>(value);
    }
    WindowLook(cell);
}

void EntryGrid::PlaceList1(int row)
{
    // Under the row's name cell; above it where the frame's foot is too near.
    QListWidget* list = form_.List1();
    const QRect code = Cell(GridColumn::Daihao, row)->geometry();
    const QRect name = Cell(GridColumn::MingCheng, row)->geometry();
    const int height = platform::Twips(List1HeightTwips);
    const int gap = platform::Twips(List1GapTwips);
    int top = code.bottom() + 1 + gap;
    if (top + height > form_.Frame1()->height())
        top = code.top() - gap - height;
    list->setGeometry(name.left(), top, list->width(), height);
    list->raise();
}

void EntryGrid::LookUp(int row)
{
    QListWidget* list = form_.List1();
    PlaceList1(row);
    list->show();
    list->clear();
    QLineEdit* code = Cell(GridColumn::Daihao, row);
    if (LookUpKey(code->text()).isEmpty()) {
        list->hide();
        return;
    }
    const std::vector<int> matches = CodePrefixMatches(state_, code->text());
    QStringList items;
    items.reserve(static_cast<qsizetype>(matches.size()));
    for (int i : matches)
        items << ListItemText(state_.BaoJiaRows[static_cast<size_t>(i)]);
    list->addItems(items);
    if (matches.size() == 1) {
        const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>(matches.front())];
        // Setting the code looks it up once more and finds the same item.
        code->setText(common::TrimBlanks(item.Daihao));
        Cell(GridColumn::MingCheng, row)->setText(common::TrimBlanks(item.MingCheng));
        Cell(GridColumn::DanWei, row)->setText(common::TrimBlanks(item.DanWei));
        const EntryMode* mode = Mode();
        Cell(mode ? mode->afterCode : GridColumn::ShuLiang, row)->setFocus(Qt::OtherFocusReason);
        list->clear();
        list->hide();
    }
    ChaZhaoHang = static_cast<qint16>(row);
}

void EntryGrid::List1Click(QListWidgetItem* item)
{
    if (item)
        Cell(GridColumn::Daihao, ChaZhaoHang)->setText(CodeOfListItem(item->text()));
}

// ---- Keys -----------------------------------------------------------------------------------

void EntryGrid::CellKey(GridColumn column, int row, int& k)
{
    QLineEdit* cell = Cell(column, row);
    auto rowCode = [this, row] { return Cell(GridColumn::Daihao, row)->text(); };
    switch (column) {
    case GridColumn::Daihao:
        if (k == KeyCtrlB)
            RenumberXuHao(row);
        JianPanYiDong(column, row, k);
        if (k == platform::KeyEnter)
            CompleteCode(row);
        if (k == KeyCtrlP)
            CunPan();
        if (k == platform::KeyEnter) {
            form_.List1()->clear();
            form_.List1()->hide();
        }
        if (k == KeyCtrlJ)
            OpenAddItem(row);
        if (k == KeyCtrlK)
            OpenFindItem(row);
        // No character filter here, but the control keys type nothing.
        if (k < ' ' && k != platform::KeyBackspace)
            k = 0;
        return;
    case GridColumn::ShuLiang:
    case GridColumn::DanJia:
    case GridColumn::JinE:
    case GridColumn::ShuiE:
        if (k == KeyCtrlB)
            RenumberXuHao(row);
        if (column != GridColumn::ShuiE)
            JianPanYiDong(column, row, k);
        if (k == KeyCtrlP)
            CunPan();
        TellRefusedKey(column, row, k);
        IsDecimalKey(k);
        HangJiSuan(row, k);
        if (k == platform::KeyEnter && EndsPage(column, row)) {
            CunPan();
            return;
        }
        EnterToTabIfFilled(cell->text(), rowCode(), k);
        return;
    case GridColumn::FaPiaoHao:
        if (k == KeyCtrlP)
            CunPan();
        TellRefusedKey(column, row, k);
        IsDigitKey(k);
        if (k == platform::KeyEnter && common::LeadingNumber(cell->text()) != 0)
            common::EnterToTab(k);
        return;
    default:
        k = 0;
        return;
    }
}

// A key the cell refuses is told at once and dropped, so that what the cell shows never stands
// for another number than the one typed.
void EntryGrid::TellRefusedKey(GridColumn column, int row, int& keyAscii)
{
    QLineEdit* cell = Cell(column, row);
    QString made = cell->text();
    if (keyAscii >= ' ') {
        const char32_t typed = static_cast<char32_t>(keyAscii);
        if (cell->hasSelectedText())
            made.replace(cell->selectionStart(), cell->selectedText().size(), QString::fromUcs4(&typed, 1));
        else
            made.insert(cell->cursorPosition(), QString::fromUcs4(&typed, 1));
    }
    static constexpr int headingOf[] = {8, 7, 0, 1, 2, 3, 4, 5, 6};  // Label1 index by GridColumn
    const QString why = RefusedKeyReason(keyAscii, made, column != GridColumn::FaPiaoHao,
                                         form_.Label1(headingOf[static_cast<int>(column)])->text(), cell->maxLength());
    if (why.isEmpty())
        return;
    keyAscii = 0;
    platform::MsgBox(why, platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::None, &form_);
}

void EntryGrid::JianPanYiDong(GridColumn column, int row, int keyAscii)
{
    if (const std::optional<GridCell> to = stockel::JianPanYiDong(state_.LuRuMoShi, column, row, keyAscii))
        Cell(to->column, to->row)->setFocus(Qt::OtherFocusReason);
}

void EntryGrid::HangJiSuan(int row, int keyAscii)
{
    if (keyAscii != platform::KeyEnter)
        return;
    const std::optional<ComputedCell> computed =
        stockel::HangJiSuan(state_.LuRuMoShi, Cell(GridColumn::ShuLiang, row)->text(),
                            Cell(GridColumn::DanJia, row)->text(), Cell(GridColumn::JinE, row)->text());
    if (computed)
        Cell(computed->column, row)->setText(computed->text);
}

void EntryGrid::CompleteCode(int row)
{
    QLineEdit* code = Cell(GridColumn::Daihao, row);
    code->setText(code->text().toUpper());
    const int i = ExactCodeItem(state_, code->text());
    if (i == 0) {
        code->clear();
        return;
    }
    const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>(i)];
    code->setText(item.Daihao);
    Cell(GridColumn::MingCheng, row)->setText(item.MingCheng);
    Cell(GridColumn::DanWei, row)->setText(item.DanWei);
    EnterToTabIfFilled(item.Daihao, code->text(), platform::KeyEnter);
}

// Enter (or a typed Tab) in the last cell of the last row, where another row would move on,
// saves the page as Ctrl+P does: typing goes on at the top of a fresh page, and no key that
// follows can reach a row already typed.
bool EntryGrid::EndsPage(GridColumn column, int row) const
{
    const EntryMode* mode = Mode();
    return mode && row == GridRowCount - 1 && column == mode->LastColumn() && !Cell(column, row)->text().isEmpty()
           && !Cell(GridColumn::Daihao, row)->text().isEmpty();
}

void EntryGrid::RenumberXuHao(int row)
{
    const platform::InputResult answer =
        platform::InputBox(QStringLiteral("输入编号为纯数字"), QStringLiteral("输入编号"), QString(), &form_);
    const std::optional<qint16> start = RenumberStart(answer.accepted ? answer.text : QString(), row);
    if (!start)
        return;
    for (int i = row; i < GridRowCount; ++i)
        Cell(GridColumn::XuHao, i)->setText(QString::number(*start + (i - row)));
}

void EntryGrid::CunPan()
{
    const EntryMode* mode = Mode();
    if (!mode)
        return;
    // A row is saved as Enter in its cells leaves it, whether the last key there was Enter, Tab,
    // a click or a corrected figure.
    for (int r = 0; r < GridRowCount; ++r)
        if (!Cell(GridColumn::Daihao, r)->text().isEmpty())
            HangJiSuan(r, platform::KeyEnter);
    for (int r = 0; r < GridRowCount; ++r) {
        std::array<QString, GridColumnCount> texts;
        for (int c = 0; c < GridColumnCount; ++c)
            texts[static_cast<size_t>(c)] = Cell(GridColumn(c), r)->text();
        state_.PageRows[static_cast<size_t>(r)] = PageRowOf(texts);
    }
    const auto where = [this](int row) {
        return QStringLiteral("表格第%1行（序号%2）").arg(row + 1).arg(Cell(GridColumn::XuHao, row)->text());
    };
    // A row the file does not take (no quantity) would lose the figures typed in it under
    // "存盘完毕": the page waits, the cursor where the missing figure goes.
    if (const int bad = RowOfFiguresLeftOut(state_, state_.PageRows); bad >= 0) {
        const bool yearToDate = mode == &BenNianLeiJi();
        const QString needed = yearToDate ? QString::fromUtf16(mode->headings[1]) + QStringLiteral("和") +
                                                QString::fromUtf16(mode->headings[2])
                                          : QString::fromUtf16(mode->headings[0]);
        platform::MsgBox(QStringLiteral("%1有数字，但%2是空的或0：这样的行不存进文件，这一页没有存盘。\n"
                                        "请在这一行填上%2（这一行不要了，就把它的数字都删掉），再按Ctrl+P。")
                             .arg(where(bad), needed),
                         platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::None, &form_);
        Cell(yearToDate ? GridColumn::DanJia : GridColumn::ShuLiang, bad)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A line whose code is no item's would be saved and then counted nowhere: the page waits,
    // the cursor in that row's code cell, as Enter there would have refused the code.
    if (const int bad = CompletePageCodes(state_, state_.PageRows); bad >= 0) {
        const QString code = common::TrimBlanks(Cell(GridColumn::Daihao, bad)->text());
        platform::MsgBox((code.isEmpty() ? QStringLiteral("%1有数字却没有代号").arg(where(bad))
                                         : QStringLiteral("%1的代号“%2”不是产品代码表（报价.xlsx）里的代号").arg(where(bad), code)) +
                             QStringLiteral("，这一页没有存盘。\n请在这一行的代号栏输入代号按回车（或从列表里选；新产品按Ctrl+J添加），"
                                            "再按Ctrl+P。"),
                         platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::None, &form_);
        Cell(GridColumn::Daihao, bad)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page the file did not take stays in the grid as typed, to be mended and saved again.
    if (!ZhuiJiaHang(state_, state_.PageRows, EntryFilePath(state_, *mode)))
        return;
    ClearGrid();
    // Numbered on from the file's last line, also when no row of this page was written.
    ShowLastLine(*mode);
    Cell(mode->firstFocus, 0)->setFocus(Qt::OtherFocusReason);
}

// ---- Item dialogs -----------------------------------------------------------------------------

void EntryGrid::DisableForDialog()
{
    dialogFocus_ = qobject_cast<QLineEdit*>(form_.focusWidget());
    form_.setEnabled(false);
}

void EntryGrid::EnableAfterDialog()
{
    form_.setEnabled(true);
    if (dialogFocus_ && dialogFocus_->isEnabled())
        dialogFocus_->setFocus(Qt::OtherFocusReason);
}

void EntryGrid::OpenAddItem(int row)
{
    TianJiaHang = static_cast<qint16>(row);
    DisableForDialog();
    // Made after the window is disabled, so that it is not disabled with it.
    auto* dialog = new Form2(
        state_, [this] { EnableAfterDialog(); }, [this](const BaoJiaHang& item) { FillAddedRow(item); }, &form_);
    connect(dialog, &QDialog::finished, this, &EntryGrid::BackFromDialog);
    dialog->show();
}

void EntryGrid::FillAddedRow(const BaoJiaHang& item)
{
    Cell(GridColumn::Daihao, TianJiaHang)->setText(item.Daihao);
    Cell(GridColumn::MingCheng, TianJiaHang)->setText(item.MingCheng);
    Cell(GridColumn::DanWei, TianJiaHang)->setText(item.DanWei);
    form_.List1()->clear();
    form_.List1()->hide();
}

void EntryGrid::OpenFindItem(int row)
{
    DisableForDialog();
    XuanDingDaiHao.clear();
    {
        Form3 dialog(state_, &form_);
        dialog.exec();
        XuanDingDaiHao = dialog.Chosen();
    }
    EnableAfterDialog();
    BackFromDialog();
    Cell(GridColumn::Daihao, row)->setText(XuanDingDaiHao);
}

// A window system that gives the activation to no window when a dialog closes would leave the
// cells without keys: the main window asks for it back.
void EntryGrid::BackFromDialog()
{
    if (form_.isVisible() && QApplication::activeWindow() != &form_)
        form_.activateWindow();
}

}  // namespace stockel
