/*
 * Provides the common base of the entry windows: a grid of line edits built from a Layout, with an
 * optional red display row and an optional pick list. The constructor first creates the widgets
 * and then connects them, because the handlers reach the boxes through Box(column, row). Events
 * from a box arrive at the Box... methods with its column and row, and clicks in the list arrive
 * at ListClicked. Tab movement and initial focus both follow order_, which holds the typed boxes
 * row by row.
 */
#include "accounting/ledgers/entry_sheet.h"

#include "forms/filtered_box.h"
#include "forms/input_helpers.h"
#include "platform/key_phases.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

namespace {

const QString kFontFamily = QStringLiteral("宋体");
const QString kPicture = QStringLiteral("ico/006q2.gif");
constexpr int kLabelHeight = 300;
constexpr int kLabel1Height = 360;

// Visual Basic colours keep red in the lowest byte, so 0x0000FF is red here and not blue.
QColor red() { return platform::VbColor(0x0000FF); }

}  // namespace

EntrySheet::EntrySheet(const Layout& layout, QWidget* parent) : QDialog(parent), columns_(layout.columns)
{
    Build(layout);
    InstallHandlers();
}

EntrySheet::~EntrySheet()
{
    // Let go of the focus while the window is whole: a box losing it while being destroyed
    // would run its handlers on a half-gone window.
    leaving_ = true;
    // leaving_ has to be set before this call, because clearFocus delivers the focus loss, and so
    // runs the lost-focus handlers, before it returns.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
}

// Creates the widgets in Layout's twips. boxes_ is filled column by column and order_ row by row,
// so an index into one does not fit the other.
void EntrySheet::Build(const Layout& layout)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    setFixedSize(platform::Twips(layout.width), platform::Twips(layout.height));
    QFont font(kFontFamily);
    font.setPointSizeF(layout.fontPoints);
    setFont(font);

    // Decoration only: the window works without the picture.
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    platform::SetTwipsGeometry(image1_, layout.picture.x(), layout.picture.y(), layout.picture.width(),
                               layout.picture.height());
    const QPixmap picture(platform::ProgramPath(kPicture));
    if (!picture.isNull())
        image1_->setPixmap(picture);

    const int rows = layout.displayRow ? EntryRows + 1 : EntryRows;
    const auto rowTop = [&layout](int r) {
        if (r == DisplayRow)
            return layout.displayTop;
        // Spreads the rows evenly: row 0 lands on firstRowTop and row EntryRows - 1 exactly on
        // lastRowTop. Multiplying before dividing keeps the rounding from adding up from row to
        // row.
        return layout.firstRowTop + (layout.lastRowTop - layout.firstRowTop) * r / (EntryRows - 1);
    };
    QFont headingFont(kFontFamily);
    headingFont.setPointSize(10);
    for (const Column& col : columns_) {
        auto* heading = new QLabel(col.heading, this);
        heading->setObjectName(col.headingName);
        heading->setFont(headingFont);
        heading->setAlignment(Qt::AlignCenter);
        platform::SetTwipsGeometry(heading, col.left, layout.headingTop, col.width, kLabelHeight);

        std::vector<QLineEdit*> column;
        for (int r = 0; r < rows; ++r) {
            auto* b = new QLineEdit(this);
            b->setObjectName(col.name + QLatin1Char('_') + QString::number(r));
            platform::SetTwipsGeometry(b, col.left, rowTop(r), col.width, layout.rowHeight);
            common::BlurColour(b);
            if (col.amount)
                b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Display boxes and untyped columns are only filled by code, so they are disabled and
            // kept out of the focus chain.
            if (r == DisplayRow || !col.typed) {
                b->setEnabled(false);
                b->setFocusPolicy(Qt::NoFocus);
            } else {
                // A maxLength of 0 leaves Qt's own default limit in place.
                if (col.maxLength > 0)
                    b->setMaxLength(col.maxLength);
                if (col.filtered)
                    filtered_box::CloseSideDoors(b);
            }
            if (r == DisplayRow && layout.displayRed) {
                QPalette pal = b->palette();
                pal.setColor(QPalette::Text, red());
                b->setPalette(pal);
            }
            column.push_back(b);
        }
        boxes_.push_back(std::move(column));
    }

    if (layout.displayRow) {
        label1_ = new QLabel(QStringLiteral("最后输入项目"), this);
        label1_->setObjectName(QStringLiteral("Label1"));
        label1_->setFont(headingFont);
        QPalette pal = label1_->palette();
        pal.setColor(QPalette::WindowText, red());
        label1_->setPalette(pal);
        // The label sits just above the display row: with displayTop 5000 its top is 5000 - 360 -
        // 30 = 4610, and it ends at 4970, 30 twips above the boxes.
        const int left = columns_.empty() ? 0 : columns_.front().left;
        platform::SetTwipsGeometry(label1_, left, layout.displayTop - kLabel1Height - 30, 2400, kLabel1Height);
    }

    // An empty rectangle means a window without a list, so code that uses list_ must test it
    // first.
    if (!layout.list.isEmpty()) {
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("List1"));
        // The list must not take the focus: a click would otherwise make the first column's box
        // lose it, and BoxLostFocus would hide the list before the click was complete.
        list_->setFocusPolicy(Qt::NoFocus);
        platform::SetTwipsGeometry(list_, layout.list.x(), layout.list.y(), layout.list.width(), layout.list.height());
        list_->hide();
    }

    // Rows are the outer loop, so Tab goes across the typed columns of one row before it drops to
    // the next.
    for (int r = 0; r < EntryRows; ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            if (columns_[static_cast<size_t>(c)].typed)
                order_.push_back(Box(c, r));
    for (size_t i = 1; i < order_.size(); ++i)
        setTabOrder(order_[i - 1], order_[i]);
    if (!order_.empty())
        order_.front()->setFocus(Qt::OtherFocusReason);
}

// Gives each box its change signal, and the typed boxes outside the display row their focus and
// key handlers too. The lambdas keep column and row by value, since the loop variables are gone
// when an event arrives.
void EntrySheet::InstallHandlers()
{
    for (int c = 0; c < ColumnCount(); ++c) {
        const Column& col = columns_[static_cast<size_t>(c)];
        const int rows = static_cast<int>(boxes_[static_cast<size_t>(c)].size());
        for (int r = 0; r < rows; ++r) {
            QLineEdit* b = Box(c, r);
            // textChanged also fires when code sets or clears a text, so BoxChanged runs for such
            // changes and for the disabled boxes as well.
            connect(b, &QLineEdit::textChanged, this, [this, c, r] { BoxChanged(c, r); });
            if (r == DisplayRow || !col.typed)
                continue;
            platform::KeyHandlers h;
            h.gotFocus = [this, c, r] { BoxGotFocus(c, r); };
            h.lostFocus = [this, c, r] { BoxLostFocus(c, r); };
            if (col.filtered) {
                // Setting keyCode to 0 drops the paste key, so that pasted text does not get round
                // the character filter in a filtered column.
                h.keyDown = [](int& keyCode, int shift) {
                    if (filtered_box::IsPasteKey(keyCode, shift))
                        keyCode = 0;
                };
            }
            h.keyPress = [this, c, r](int& k) { BoxKeyPress(c, r, k); };
            h.keyUp = [this, c, r](int& k, int) { BoxKeyUp(c, r, k); };
            // Qt calls the event filter installed last first, so the order of this call and the
            // next one matters.
            platform::InstallKeyHandlers(b, h);
            // After the key phases, so it sees the keys first.
            b->installEventFilter(this);
        }
    }
    if (list_) {
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            if (item)
                ListClicked(item->text());
        });
    }
}

// Uses at() on both levels, so a wrong column or row throws instead of reading outside the grid.
QLineEdit* EntrySheet::Box(int column, int row) const
{
    return boxes_.at(static_cast<size_t>(column)).at(static_cast<size_t>(row));
}

// Empties the entry rows and leaves the display row alone. Each box that held text emits
// textChanged, so BoxChanged runs while the grid is only partly cleared.
void EntrySheet::QingLing()
{
    for (int r = 0; r < EntryRows; ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            Box(c, r)->clear();
    Box(0, 0)->clear();
}

// These hooks do nothing by default, so a window only has to supply the ones it needs.
void EntrySheet::BoxChanged(int, int) {}
void EntrySheet::BoxKeyPress(int, int, int&) {}
void EntrySheet::BoxKeyUp(int, int, int&) {}
void EntrySheet::ListClicked(const QString&) {}
void EntrySheet::Activate() {}

// currentRow_ follows the first column only: moving to another column, even in a different row,
// leaves it at the row whose first box last had the focus.
void EntrySheet::BoxGotFocus(int column, int row)
{
    common::FocusColour(Box(column, row));
    if (column == 0)
        currentRow_ = row;
}

// The list serves the first column, so it is hidden as soon as a box there loses the focus.
void EntrySheet::BoxLostFocus(int column, int row)
{
    common::BlurColour(Box(column, row));
    if (column == 0 && list_)
        list_->hide();
}

// Calls Activate once, at the first activation, after QDialog has handled the event. The flag is
// set before the call, so a message box opened inside Activate, which makes the window active
// again on closing, does not start it a second time.
bool EntrySheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        Activate();
    }
    return handled;
}

// Centring happens at every show, so a window that was moved and hidden comes back to the middle.
void EntrySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::CentreOnScreen(this);
}

void EntrySheet::keyPressEvent(QKeyEvent* event)
{
    // A dialog closes on Esc and presses its default button on Enter; these windows close only
    // through their own question.
    switch (event->key()) {
    // Accepting the event ends it here, so it reaches neither QDialog's reject nor its default
    // button.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Walks order_ and passes over boxes that are disabled or hidden; when FocusNextInOrder reports no
// move, Qt's normal focus chain takes over.
bool EntrySheet::focusNextPrevChild(bool next)
{
    const auto shown = [](const QLineEdit* box) { return box->isEnabled() && box->isVisible(); };
    return common::FocusNextInOrder(order_, focusWidget(), next, shown) || QDialog::focusNextPrevChild(next);
}

// Swallows the auto-repeated space, so holding the bar down types one blank. The first press is
// not a repeat and passes on to the key handlers.
bool EntrySheet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space && k->isAutoRepeat()) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
