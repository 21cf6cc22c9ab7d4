#include "accounting/workbench/voucher_grid.h"

#include "accounting/workbench/add_kemu.h"
#include "forms/filtered_box.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_save.h"
#include "accounting/workbench/voucher_store.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/key_phases.h"
#include "platform/keys.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

using grid::ColCode;
using grid::ColCredit;
using grid::ColDebit;
using grid::Rows;

namespace {

// Places in the main window's twips (the grid covers its client area): the day row under the
// menu bar, the column headings, eight rows, then totals and tax labels, all clear of the
// pictures in the lower corners.
constexpr int kDayTop = 480, kLineHeight = 360;
constexpr int kHeadTop = 930;
// The amount columns take what the others can spare: an amount of thirteen digits and cents
// still shows whole (the font fitting steps down for the longest).
constexpr int kCodeLeft = 120, kCodeWidth = 900;
constexpr int kNameLeft = 1020, kNameWidth = 1800;
constexpr int kDebitLeft = 2820, kDebitWidth = 1940;
constexpr int kCreditLeft = 4760, kCreditWidth = 1940;
constexpr int kCompanyLeft = 6700, kCompanyWidth = 1300;
constexpr int kRowTop = 1290, kRowHeight = 450;
constexpr int kSumTop = 5010, kTaxTop = 5430, kFigureHeight = 390, kFigureWidth = kNameWidth - 60;
constexpr int kFigureFontSize = 12, kSmallestFigureFont = 6;
constexpr int kPickListHeight = 1800;

// Sizes of the boxes set by InitGrid and the byte limits of the change handlers.
constexpr int kStartFontSize = 12;
constexpr int kCodeFit = 4;
constexpr int kNameFit = 10;
constexpr int kAmountFit = 12;
constexpr int kSmallestAmountFont = 6;

const QString kFontFamily = QStringLiteral("宋体");

void setPointSize(QWidget* w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

bool isArrow(int keyCode)
{
    return keyCode >= grid::KeyLeft && keyCode <= grid::KeyDown;
}

}  // namespace

struct VoucherGrid::Controls {
    QLineEdit* RiQi = nullptr;
    std::array<QLineEdit*, Rows> Text1{};
    std::array<QLineEdit*, Rows> Text2{};
    std::array<QLineEdit*, Rows> Text3{};
    std::array<QLineEdit*, Rows> Text4{};
    std::array<QLineEdit*, Rows> Text5{};
    QListWidget* List1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    std::vector<QLineEdit*> order;  // typing order
};

VoucherGrid::VoucherGrid(LedrinState& state, QWidget* parent)
    : QWidget(parent), c_(new Controls), state_(state)
{
    BuildControls();
    InstallHandlers();
    InitGrid();
    ResetEntryState();
}

VoucherGrid::~VoucherGrid()
{
    // Let go of the focus while the grid is whole: a box that lost it while being destroyed
    // would run its handlers on a half-gone grid. Losing it here is no leaving of a box.
    tearingDown_ = true;
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    delete c_;
}

// ---------------------------------------------------------------------------------------------
// Controls and their places.

void VoucherGrid::BuildControls()
{
    QFont base(kFontFamily);
    base.setPointSize(10);
    setFont(base);
    resize(platform::Twips(TwipsWidth), platform::Twips(TwipsHeight));

    auto caption = [this](const QString& text, int l, int t, int w, int h,
                          Qt::Alignment align = Qt::AlignCenter) {
        auto* label = new QLabel(text, this);
        label->setAlignment(align);
        platform::SetTwipsGeometry(label, l, t, w, h);
        return label;
    };
    auto figure = [this](const QString& name, int l, int t, int w, int h) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setPointSize(label, kFigureFontSize);
        platform::SetTwipsGeometry(label, l, t, w, h);
        return label;
    };
    auto box = [this](const QString& name, int l, int t, int w, int h) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setFrame(true);
        platform::SetTwipsGeometry(b, l, t, w, h);
        common::BlurColour(b);
        return b;
    };

    // Day and entry number.
    caption(QStringLiteral("日期"), kCodeLeft, kDayTop, 600, kLineHeight);
    c_->RiQi = box(QStringLiteral("RiQi"), kCodeLeft + 600, kDayTop, 600, kLineHeight);
    c_->RiQi->setMaxLength(2);
    c_->RiQi->setAlignment(Qt::AlignCenter);
    setPointSize(c_->RiQi, kStartFontSize);
    filtered_box::CloseSideDoors(c_->RiQi);
    caption(QStringLiteral("字第"), kCreditLeft + 300, kDayTop, 600, kLineHeight, Qt::AlignRight | Qt::AlignVCenter);
    c_->Label10 = figure(QStringLiteral("Label10"), kCreditLeft + 900, kDayTop, 1000, kLineHeight);
    c_->Label10->setAlignment(Qt::AlignCenter);
    caption(QStringLiteral("号"), kCreditLeft + 1900, kDayTop, 400, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter);

    // Column headings.
    caption(QStringLiteral("代号"), kCodeLeft, kHeadTop, kCodeWidth, kLineHeight);
    caption(QStringLiteral("科目"), kNameLeft, kHeadTop, kNameWidth, kLineHeight);
    caption(QStringLiteral("借方"), kDebitLeft, kHeadTop, kDebitWidth, kLineHeight);
    caption(QStringLiteral("贷方"), kCreditLeft, kHeadTop, kCreditWidth, kLineHeight);
    caption(QStringLiteral("公司代号"), kCompanyLeft, kHeadTop, kCompanyWidth, kLineHeight);

    for (int r = 0; r < Rows; ++r) {
        const int top = kRowTop + r * kRowHeight;
        const QString n = QString::number(r);
        QLineEdit* code = box(QStringLiteral("Text1_") + n, kCodeLeft, top, kCodeWidth, kRowHeight);
        // The box itself takes any code the chart can hold (five digits at most); the typing
        // limit, three characters in row 5, is kept by the key press (a box's own limit would
        // also cut what the program writes into it).
        code->setMaxLength(6);
        filtered_box::CloseSideDoors(code);
        QLineEdit* name = box(QStringLiteral("Text2_") + n, kNameLeft, top, kNameWidth, kRowHeight);
        name->setFocusPolicy(Qt::NoFocus);
        QLineEdit* debit = box(QStringLiteral("Text3_") + n, kDebitLeft, top, kDebitWidth, kRowHeight);
        QLineEdit* credit = box(QStringLiteral("Text4_") + n, kCreditLeft, top, kCreditWidth, kRowHeight);
        for (QLineEdit* amount : {debit, credit}) {
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            filtered_box::CloseSideDoors(amount);
        }
        QLineEdit* company = box(QStringLiteral("Text5_") + n, kCompanyLeft, top, kCompanyWidth, kRowHeight);
        company->setFocusPolicy(Qt::NoFocus);
        company->setEnabled(false);
        setPointSize(company, kStartFontSize);
        c_->Text1[static_cast<size_t>(r)] = code;
        c_->Text2[static_cast<size_t>(r)] = name;
        c_->Text3[static_cast<size_t>(r)] = debit;
        c_->Text4[static_cast<size_t>(r)] = credit;
        c_->Text5[static_cast<size_t>(r)] = company;
    }

    // Totals and tax labels under the rows.
    caption(QStringLiteral("借方总计"), kCodeLeft, kSumTop, kCodeWidth, kFigureHeight);
    c_->Label7 = figure(QStringLiteral("Label7"), kNameLeft, kSumTop, kFigureWidth, kFigureHeight);
    caption(QStringLiteral("贷方总计"), kDebitLeft, kSumTop, kCodeWidth, kFigureHeight);
    c_->Label9 = figure(QStringLiteral("Label9"), kDebitLeft + kCodeWidth, kSumTop, kFigureWidth, kFigureHeight);
    caption(QStringLiteral("进项税金"), kCodeLeft, kTaxTop, kCodeWidth, kFigureHeight);
    c_->Label15 = figure(QStringLiteral("Label15"), kNameLeft, kTaxTop, kFigureWidth, kFigureHeight);
    caption(QStringLiteral("销项税金"), kDebitLeft, kTaxTop, kCodeWidth, kFigureHeight);
    c_->Label16 = figure(QStringLiteral("Label16"), kDebitLeft + kCodeWidth, kTaxTop, kFigureWidth, kFigureHeight);
    for (QLabel* tax : {c_->Label15, c_->Label16})
        tax->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The pick list floats over the name column under the row it serves. It never takes the
    // focus, so a click leaves the code box in charge.
    c_->List1 = new QListWidget(this);
    c_->List1->setObjectName(QStringLiteral("List1"));
    c_->List1->setFocusPolicy(Qt::NoFocus);
    c_->List1->hide();

    c_->order.push_back(c_->RiQi);
    for (int r = 0; r < Rows; ++r) {
        c_->order.push_back(c_->Text1[static_cast<size_t>(r)]);
        c_->order.push_back(c_->Text3[static_cast<size_t>(r)]);
        c_->order.push_back(c_->Text4[static_cast<size_t>(r)]);
    }
    for (size_t i = 1; i < c_->order.size(); ++i)
        setTabOrder(c_->order[i - 1], c_->order[i]);
}

void VoucherGrid::InstallHandlers()
{
    using platform::KeyHandlers;

    KeyHandlers day;
    day.gotFocus = [this] { common::FocusColour(c_->RiQi); };
    day.lostFocus = [this] { DayLostFocus(); };
    day.keyDown = [](int& keyCode, int shift) {
        if (filtered_box::IsPasteKey(keyCode, shift))
            keyCode = 0;
    };
    day.keyPress = [](int& k) {
        if (!common::IsCodeKey(k))
            k = 0;
    };
    platform::InstallKeyHandlers(c_->RiQi, day);

    for (int r = 0; r < Rows; ++r) {
        const size_t i = static_cast<size_t>(r);

        KeyHandlers code;
        code.gotFocus = [this, r] { CodeGotFocus(r); };
        code.lostFocus = [this, r] { CodeLostFocus(r); };
        code.keyDown = [this, r](int& keyCode, int shift) {
            if (filtered_box::IsPasteKey(keyCode, shift))
                keyCode = 0;
            else
                CodeKeyDown(r, keyCode);
        };
        code.keyPress = [this, r](int& k) { CodeKeyPress(r, k); };
        code.keyUp = [this](int& keyCode, int) { KeyUpSaves(keyCode); };
        platform::InstallKeyHandlers(c_->Text1[i], code);
        connect(c_->Text1[i], &QLineEdit::textChanged, this, [this, r] { CodeChange(r); });

        connect(c_->Text2[i], &QLineEdit::textChanged, this, [this, i] {
            if (!clearing_)
                common::FitTextFont(c_->Text2[i], kNameFit);
        });

        for (int column : {ColDebit, ColCredit}) {
            QLineEdit* box = AmountBox(r, column);
            KeyHandlers amount;
            amount.gotFocus = [box] { common::FocusColour(box); };
            amount.lostFocus = [box] { common::BlurColour(box); };
            amount.keyDown = [this, r, column](int& keyCode, int shift) {
                if (filtered_box::IsPasteKey(keyCode, shift))
                    keyCode = 0;
                else
                    AmountKeyDown(r, column, keyCode);
            };
            amount.keyPress = [this, r, column](int& k) { AmountKeyPress(r, column, k); };
            amount.keyUp = [this](int& keyCode, int) { KeyUpSaves(keyCode); };
            platform::InstallKeyHandlers(box, amount);
            connect(box, &QLineEdit::textChanged, this, [this, r, column] { AmountChange(r, column); });
        }
    }

    connect(c_->List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PickListClick(item); });

    // Installed after the key handlers, so it sees every key first (see SetCovered).
    for (QLineEdit* box : c_->order)
        box->installEventFilter(this);
}

void VoucherGrid::SetCovered(bool covered)
{
    covered_ = covered;
    if (covered)
        return;
    const auto& order = c_->order;
    QWidget* current = window()->focusWidget();
    if (std::find(order.begin(), order.end(), current) == order.end())
        c_->RiQi->setFocus(Qt::OtherFocusReason);
}

bool VoucherGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (covered_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Access.

QLineEdit* VoucherGrid::RiQi() const { return c_->RiQi; }
QLineEdit* VoucherGrid::Text1(int row) const { return c_->Text1.at(static_cast<size_t>(row)); }
QLineEdit* VoucherGrid::Text2(int row) const { return c_->Text2.at(static_cast<size_t>(row)); }
QLineEdit* VoucherGrid::Text3(int row) const { return c_->Text3.at(static_cast<size_t>(row)); }
QLineEdit* VoucherGrid::Text4(int row) const { return c_->Text4.at(static_cast<size_t>(row)); }
QLineEdit* VoucherGrid::Text5(int row) const { return c_->Text5.at(static_cast<size_t>(row)); }
QListWidget* VoucherGrid::List1() const { return c_->List1; }
QLabel* VoucherGrid::Label7() const { return c_->Label7; }
QLabel* VoucherGrid::Label9() const { return c_->Label9; }
QLabel* VoucherGrid::Label10() const { return c_->Label10; }
QLabel* VoucherGrid::Label15() const { return c_->Label15; }
QLabel* VoucherGrid::Label16() const { return c_->Label16; }

QLineEdit* VoucherGrid::AmountBox(int row, int column) const
{
    return column == ColDebit ? Text3(row) : Text4(row);
}

QLineEdit* VoucherGrid::BoxAt(int column, int row) const
{
    return column == ColCode ? Text1(row) : AmountBox(row, column);
}

grid::GridText VoucherGrid::Snapshot() const
{
    grid::GridText rows;
    for (int r = 0; r < Rows; ++r) {
        grid::RowText& t = rows[static_cast<size_t>(r)];
        t.code = Text1(r)->text();
        t.name = Text2(r)->text();
        t.debit = Text3(r)->text();
        t.credit = Text4(r)->text();
        t.company = Text5(r)->text();
    }
    return rows;
}

void VoucherGrid::SetEntryNumber(int luRuHao)
{
    c_->Label10->setText(QString::number(luRuHao));
}

void VoucherGrid::SetCompanyCode(int row, const QString& code)
{
    if (row >= 0 && row < Rows)
        Text5(row)->setText(code);
}

// The grid's boxes (the dialogs hand the activation back to the main window themselves).
platform::Answer VoucherGrid::Message(const QString& text, platform::Buttons buttons, const QString& title)
{
    return platform::MsgBox(text, buttons, title, platform::Icon::None, this);
}

platform::InputResult VoucherGrid::Input(const QString& prompt, const QString& title, const QString& answer)
{
    return platform::InputBox(prompt, title, answer, this);
}

// After the add-account window the main window asks for the activation back: a window system
// that leaves it nowhere would send keys to the focus box without focus events.
void VoucherGrid::BackFromDialog()
{
    QWidget* w = window();
    if (w->isVisible() && QApplication::activeWindow() != w)
        w->activateWindow();
}

void VoucherGrid::Report(const QString& message)
{
    if (!message.isEmpty())
        Message(message, platform::Buttons::Ok, QStringLiteral("提示"));
}

// ---------------------------------------------------------------------------------------------
// Clearing and totals.

void VoucherGrid::InitGrid()
{
    clearing_ = true;
    for (int r = 0; r < Rows; ++r) {
        for (QLineEdit* b : {Text1(r), Text3(r), Text4(r)})
            b->setEnabled(true);
        Text2(r)->setEnabled(false);
        for (QLineEdit* b : {Text1(r), Text2(r), Text3(r), Text4(r), Text5(r)})
            b->clear();
        for (QLineEdit* b : {Text1(r), Text2(r), Text3(r), Text4(r)})
            setPointSize(b, kStartFontSize);
    }
    clearing_ = false;
    c_->List1->clear();
    c_->List1->hide();
    ShowFigure(c_->Label15, QStringLiteral("298:"));
    ShowFigure(c_->Label16, QStringLiteral("299:"));
    c_->Label7->clear();
    c_->Label9->clear();
    c_->RiQi->clear();
}

// A total or tax figure shows whole: a long one is set in a smaller font.
void VoucherGrid::ShowFigure(QLabel* label, const QString& text)
{
    QFont f = label->font();
    f.setPointSize(kFigureFontSize);
    // A framed label keeps half an "x" free at its aligned side.
    const int room = label->contentsRect().width() - 2 * label->margin()
        - QFontMetrics(f).horizontalAdvance(QLatin1Char('x')) / 2;
    f.setPointSize(common::FittingPointSize(f, text, room, kSmallestFigureFont));
    label->setFont(f);
    label->setText(text);
}

void VoucherGrid::ResetEntryState()
{
    jieFangZongJi_ = 0;
    daiFangZongJi_ = 0;
}

void VoucherGrid::SumGridTotals()
{
    SumGridTotalsN(Rows);
}

void VoucherGrid::SumGridTotalsN(int n)
{
    const grid::Totals t = grid::SumRows(Snapshot(), n);
    jieFangZongJi_ = t.debit;
    daiFangZongJi_ = t.credit;
    ShowFigure(c_->Label7, grid::TotalText(t.debit));
    ShowFigure(c_->Label9, grid::TotalText(t.credit));
}

// The labels follow the rows after every change: totals of all rows, and the tax captions
// computed from the tax rows as they stand, so a corrected amount corrects its tax figure.
void VoucherGrid::ShowLabels()
{
    const grid::GridText rows = Snapshot();
    const grid::Totals t = grid::SumRows(rows, Rows);
    jieFangZongJi_ = t.debit;
    daiFangZongJi_ = t.credit;
    ShowFigure(c_->Label7, grid::TotalText(t.debit));
    ShowFigure(c_->Label9, grid::TotalText(t.credit));
    const grid::TaxCaptions tax = grid::ComputeTaxCaptions(rows, Rows);
    ShowFigure(c_->Label15, tax.input);
    ShowFigure(c_->Label16, tax.output);
}

// ---------------------------------------------------------------------------------------------
// Focus order and moves.

bool VoucherGrid::focusNextPrevChild(bool next)
{
    const auto enabled = [](const QLineEdit* box) { return box->isEnabled(); };
    return common::FocusNextInOrder(c_->order, window()->focusWidget(), next, enabled)
           || QWidget::focusNextPrevChild(next);
}

// A completion or a pick moves the focus to the next box once, after the current handler,
// and only while the box it started from still has the focus.
//
// The box is the grid window's focus box even while another window (the add-account window, a
// message box) is active, so the move does not depend on when the window system gives the
// main window back its activation.
void VoucherGrid::MoveOnFrom(QLineEdit* box)
{
    if (moveQueued_ || window()->focusWidget() != box)
        return;
    moveQueued_ = true;
    QPointer<QLineEdit> from(box);
    QMetaObject::invokeMethod(
        this,
        [this, from] {
            moveQueued_ = false;
            if (from && window()->focusWidget() == from)
                focusNextPrevChild(true);
        },
        Qt::QueuedConnection);
}

void VoucherGrid::MoveGridFocus(int keyCode, int& column, int& row)
{
    grid::Cell at{column, row};
    const grid::Cell start = at;
    // A closed side of a tax row is passed over in the direction of the move.
    for (int tries = 0; tries < 4 * Rows; ++tries) {
        at = grid::MoveGridFocus(keyCode, at);
        if (BoxAt(at.column, at.row)->isEnabled() || at == start)
            break;
    }
    column = at.column;
    row = at.row;
    QLineEdit* target = BoxAt(column, row);
    if (target->isEnabled() && QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// The day box.

void VoucherGrid::DayLostFocus()
{
    common::BlurColour(c_->RiQi);
    if (tearingDown_)
        return;
    if (!grid::DayAccepted(c_->RiQi->text())) {
        c_->RiQi->clear();
        c_->RiQi->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------------------------
// The pick list and the chart look-ups.

void VoucherGrid::SetPickListRule(int row)
{
    c_->List1->setEnabled(grid::PickListClickable(Text1(row)->text()));
}

void VoucherGrid::PlacePickList(int row)
{
    const int below = kRowTop + (row + 1) * kRowHeight;
    const int top = below + kPickListHeight <= TwipsHeight ? below : kRowTop + row * kRowHeight - kPickListHeight;
    platform::SetTwipsGeometry(c_->List1, kNameLeft, top, kNameWidth + kDebitWidth / 2, kPickListHeight);
    c_->List1->raise();
}

int VoucherGrid::FindKeMuByPrefix(int row)
{
    QListWidget* list = c_->List1;
    PlacePickList(row);
    list->show();
    list->clear();
    const QString code = Text1(row)->text();
    if (common::TrimBlanks(code).isEmpty()) {
        list->hide();
        return 0;
    }
    const std::vector<int> matches = grid::PrefixMatches(state_, code);
    QStringList items;
    items.reserve(static_cast<qsizetype>(matches.size()));
    for (int i : matches)
        items << grid::PickItem(state_.KeMuDaiHao[static_cast<size_t>(i)], state_.KeMuMingCheng.value(i));
    list->addItems(items);
    if (matches.empty()) {
        list->hide();
        Text2(row)->clear();
        return 0;
    }
    return matches.back();
}

void VoucherGrid::LookUpKeMu(const QString& code, int row)
{
    const int i = grid::FindAccount(state_, grid::CodeValue(code));
    if (i != 0) {
        Text2(row)->setText(state_.KeMuMingCheng.value(i));
        return;
    }
    const platform::Answer a = Message(Text1(row)->text() + QStringLiteral(" 不在列表中，是否添加?"),
                                       platform::Buttons::OkCancel, QStringLiteral("提示!"));
    if (a == platform::Answer::Ok)
        AddAccount(row);
    else
        Text1(row)->clear();
}

void VoucherGrid::AddAccount(int row)
{
    Add_KeMu window(state_, chart_,
                    [this](int r, const QString& code, const QString& name) {
                        Text1(r)->setText(code);
                        Text2(r)->setText(name);
                        c_->List1->hide();
                    },
                    this->window());
    window.Add_Index = static_cast<qint16>(row);
    window.Add_KeMu_B = false;
    window.Text1()->setText(Text1(row)->text());
    window.exec();
    BackFromDialog();
}

void VoucherGrid::PickListClick(QListWidgetItem* item)
{
    if (!item || !c_->List1->isEnabled())
        return;
    const int row = List1_Index;
    QLineEdit* code = Text1(row);
    code->setText(grid::PickedCode(item->text()));
    if (grid::CodeValue(code->text()) != 122) {
        // The code box keeps the focus (the list never takes it); name the account as the
        // box does when it gets the focus.
        if (window()->focusWidget() == code)
            CodeGotFocus(row);
        else
            code->setFocus(Qt::OtherFocusReason);
    }
    MoveOnFrom(code);
}

// ---------------------------------------------------------------------------------------------
// Code boxes.

void VoucherGrid::CodeChange(int row)
{
    if (clearing_)
        return;
    QLineEdit* code = Text1(row);
    common::FitTextFont(code, kCodeFit);
    SetPickListRule(row);
    const int i = FindKeMuByPrefix(row);
    if (c_->List1->count() == 1 && i != 0) {
        code->setText(grid::CodeText(state_.KeMuDaiHao[static_cast<size_t>(i)]));
        Text2(row)->setText(state_.KeMuMingCheng.value(i));
        c_->List1->hide();
        MoveOnFrom(code);
    }
    ShowLabels();
}

void VoucherGrid::CodeKeyDown(int row, int& keyCode)
{
    if (c_->List1->count() == 0) {
        c_->List1->hide();
        Text2(row)->clear();
    }
    if (isArrow(keyCode)) {
        int column = ColCode;
        int r = row;
        MoveGridFocus(keyCode, column, r);
        keyCode = 0;  // the arrow has moved the focus; the box itself does not see it
    }
    SetPickListRule(row);
}

void VoucherGrid::CodeKeyPress(int row, int& k)
{
    Report(chart_.Refresh(state_));
    SetPickListRule(row);
    List1_Index = row;
    QLineEdit* code = Text1(row);
    if (k == platform::KeyEnter) {
        // An empty box names nothing: no look-up, and no offer to add an account without a code.
        if (!common::TrimBlanks(code->text()).isEmpty())
            LookUpKeMu(common::TrimBlanks(code->text()), row);
        QString t = code->text();
        t.remove(QLatin1Char(' '));
        t = t.toUpper();
        code->setText(t);
        if (!t.isEmpty()) {
            const int i = grid::FindAccount(state_, grid::CodeValue(t));
            if (i != 0)
                Text2(row)->setText(state_.KeMuMingCheng.value(i));
            else
                code->clear();
        }
        // Enter moves on to the next box, as the code filter's Tab would; moved directly, it
        // also holds when the add-account window has just closed and the main window is not
        // active again yet, and a completion on the way has moved once already.
        k = 0;
        MoveOnFrom(code);
    }
    if (k != 0 && !common::IsCodeKey(k))
        k = 0;
    if (k != 0 && k != platform::KeyBackspace
        && code->text().size() - code->selectedText().size() >= grid::CodeBoxLimit(row))
        k = 0;
    SumGridTotals();
}

void VoucherGrid::CodeGotFocus(int row)
{
    QLineEdit* code = Text1(row);
    common::FocusColour(code);
    List1_Index = row;
    FindKeMuByPrefix(row);
    if (code->text().isEmpty())
        c_->List1->hide();
    QString t = code->text();
    t.remove(QLatin1Char(' '));
    const int i = grid::FindAccount(state_, grid::CodeValue(t));
    if (i != 0)
        Text2(row)->setText(state_.KeMuMingCheng.value(i));
    if (c_->List1->count() == 0) {
        c_->List1->hide();
        Text2(row)->clear();
    }
}

void VoucherGrid::CodeLostFocus(int row)
{
    c_->List1->hide();
    QLineEdit* code = Text1(row);
    common::BlurColour(code);
    if (tearingDown_)
        return;
    if (grid::IsTaxCode(code->text()))
        TaxQuestion(row);
    const double value = grid::CodeValue(code->text());
    if ((value == 122 || value == 204) && OpenCompanyPicker)
        OpenCompanyPicker(static_cast<int>(value), row);
}

void VoucherGrid::TaxQuestion(int row)
{
    QLineEdit* debit = Text3(row);
    QLineEdit* credit = Text4(row);
    // Where the focus is going as the code box is left: on into this row's amounts, or elsewhere.
    QWidget* going = window()->focusWidget();
    const platform::InputResult a =
        Input(QStringLiteral("请输入进项税金代号298或销项税金代号299!"), QStringLiteral("税务"),
              grid::TaxQuestionDefault(debit->isEnabled(), credit->isEnabled()));
    const grid::TaxSides sides = grid::TaxAnswerSides(a.accepted ? a.text : QString());
    if (!sides.changes)
        return;
    // The box the answer opens: its one side, or the side an empty answer opens again.
    QLineEdit* opened = nullptr;
    if (!sides.creditOpen || (sides.debitOpen && !debit->isEnabled()))
        opened = debit;
    else if (!sides.debitOpen || !credit->isEnabled())
        opened = credit;
    // Opened first, and the focus on its way into the row moved there before a side closes: a
    // box disabled under the focus would pass it on past the row, to the next row's code box.
    if (sides.debitOpen)
        debit->setEnabled(true);
    if (sides.creditOpen)
        credit->setEnabled(true);
    if (opened && (going == debit || going == credit) && going != opened)
        opened->setFocus(Qt::OtherFocusReason);
    // A side that closes loses its amount.
    if (!sides.debitOpen) {
        debit->clear();
        debit->setEnabled(false);
    }
    if (!sides.creditOpen) {
        credit->clear();
        credit->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Amount boxes.

void VoucherGrid::AmountChange(int row, int column)
{
    if (clearing_)
        return;
    QLineEdit* box = AmountBox(row, column);
    common::FitTextFont(box, kAmountFit);
    // The byte count alone lets a long amount overflow the box: every figure must show whole.
    common::ShrinkFontToFit(box, kSmallestAmountFont);
    // Typing into row 1 removes what row 0 copied to its other side.
    QLineEdit* row1Same = AmountBox(1, column);
    QLineEdit* row1Other = AmountBox(1, column == ColDebit ? ColCredit : ColDebit);
    if (common::LeadingNumber(row1Same->text()) > 0 && common::LeadingNumber(box->text()) < 10)
        row1Other->clear();
    if (!box->text().contains(QLatin1Char('.'))) {
        const QString shown = grid::AmountWhileTyping(box->text());
        if (shown != box->text())
            box->setText(shown);
        box->end(false);
    }
    ShowLabels();
}

void VoucherGrid::AmountKeyDown(int row, int column, int& keyCode)
{
    if (!isArrow(keyCode))
        return;
    int c = column;
    int r = row;
    MoveGridFocus(keyCode, c, r);
    keyCode = 0;
}

void VoucherGrid::FormatAmountCell(int row, int column, int keyCode)
{
    if (keyCode != platform::KeyEnter)
        return;
    QLineEdit* box = AmountBox(row, column);
    const QString shown = grid::AmountOnEnter(box->text());
    if (shown != box->text())
        box->setText(shown);
}

void VoucherGrid::AmountKeyPress(int row, int column, int& k)
{
    QLineEdit* box = AmountBox(row, column);
    // Row 0's amount goes to the other side of row 1 as it stands before this key.
    if (row == 0)
        AmountBox(1, column == ColDebit ? ColCredit : ColDebit)->setText(box->text());
    FormatAmountCell(row, column, k);
    if (!common::IsAmountKey(k))
        k = 0;
    SumGridTotals();
    if (k == 0 || k == platform::KeyBackspace || k == platform::KeyEnter)
        return;
    // The guard judges the text the key makes: typed over a selected amount, it replaces it.
    const bool selected = box->hasSelectedText();
    const QString made = grid::TextAfterKey(box->text(), selected ? box->selectionStart() : box->cursorPosition(),
                                            selected ? box->selectionLength() : 0, QChar(k));
    if (grid::HasThirdDecimal(made)) {
        k = 0;
        Message(QStringLiteral("输入错误!"), platform::Buttons::Ok, QStringLiteral("警告"));
    }
}

void VoucherGrid::KeyUpSaves(int keyCode)
{
    if (keyCode == platform::KeySpace)
        ShuChu();
}

// ---------------------------------------------------------------------------------------------
// Saving.

void VoucherGrid::ShuChu()
{
    if (saving_)
        return;
    saving_ = true;
    const platform::InputResult a = Input(kHangShuPrompt, kSaveTitle, QStringLiteral("2"));

    VoucherDraft draft;
    draft.HangShuAnswer = a.accepted ? a.text : QString();
    draft.RiQi = c_->RiQi->text();
    const grid::GridText rows = Snapshot();
    for (int r = 0; r < Rows; ++r) {
        const grid::RowText& t = rows[static_cast<size_t>(r)];
        draft.Rows[static_cast<size_t>(r)] = VoucherDraftRow{t.code, t.name, t.debit, t.credit, t.company};
    }
    // Tax figures of the counted rows only: a row left below the count is not saved.
    const grid::TaxCaptions tax = grid::ComputeTaxCaptions(rows, HangShuFromAnswer(draft.HangShuAnswer));
    draft.Label15 = tax.input;
    draft.Label16 = tax.output;

    const SaveResult result = SaveVoucher(state_, draft);
    if (result.totalsShown) {
        jieFangZongJi_ = result.JieFangZongJi;
        daiFangZongJi_ = result.DaiFangZongJi;
        ShowFigure(c_->Label7, grid::TotalText(result.JieFangZongJi));
        ShowFigure(c_->Label9, grid::TotalText(result.DaiFangZongJi));
    }
    if (result.undoneNotice)
        Message(kSaveUndoneMessage, platform::Buttons::Ok, kSaveUndoneTitle);
    Message(result.message, platform::Buttons::Ok, result.title);
    if (const int row = result.MissingCompanyRow; row >= 0 && OpenCompanyPicker)
        OpenCompanyPicker(static_cast<int>(grid::CodeValue(Text1(row)->text())), row);
    if (result.saved) {
        SetEntryNumber(result.NextLuRuHao);
        ResetEntryState();
        InitGrid();
        c_->RiQi->setFocus(Qt::OtherFocusReason);
    }
    saving_ = false;
}
