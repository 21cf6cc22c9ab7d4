/*
 * Builds the add-item dialog and turns its keys into actions. The three enabled boxes share one
 * key routine, BoxKeyPress, which moves on, closes, or calls TianJiaBaoJia to add the typed item.
 * The main window's enabling callback is used up on its first call, so the paths that lead to
 * closing may each ask for it.
 */
#include "inventory/entry/add_item_dialog.h"

#include "forms/input_helpers.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/grid_keys.h"
#include "inventory/entry/item_dialog_rules.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/key_phases.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <utility>

namespace stockel {

namespace {

constexpr std::uint32_t LightYellow = 0xC0FFFF;
// In twips, with tops measured from the dialog's edge: a label ends at 180 + 300 = 480, which
// leaves 60 above its box at 540.
constexpr int BoxTop = 540, BoxHeight = 375, LabelTop = 180, LabelHeight = 300;

}  // namespace

Form2::Form2(StockelState& state, EnableMain enableMain, FillRow fillRow, QWidget* parent)
    : QDialog(parent), state_(state), enableMain_(std::move(enableMain)), fillRow_(std::move(fillRow))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    // Qt deletes the dialog after it closes, so it must be created with new, and a pointer to it
    // must not be used past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window is disabled meanwhile; modal as well, so that no other window takes keys.
    setModal(true);
    setFixedSize(platform::Twips(7620), platform::Twips(1500));

    image2_ = new QLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    platform::SetTwipsGeometry(image2_, 120, 120, 1260, 1260);
    image2_->setScaledContents(true);
    const QPixmap picture(platform::ProgramPath(QStringLiteral("ico/006q2.gif")));
    if (!picture.isNull())
        image2_->setPixmap(picture);

    const QFont boxFont(QStringLiteral("宋体"), 12);
    const QFont labelFont(QStringLiteral("宋体"), 10);
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* labelName;
        const char16_t* label;
        int left;
        int width;
    };
    // Each entry holds the address of a member pointer, which the loop below sets to the box it
    // makes. Left edges and widths leave gaps of 105 twips: 1500 + 855 = 2355, and the next box
    // starts at 2460. The last ends at 7500, 120 short of the dialog's width.
    const Box boxes[] = {{&text1_, "Text1", "Label3", u"序号", 1500, 855},
                         {&text2_, "Text2", "Label1", u"编号", 2460, 1650},
                         {&text3_, "Text3", "Label2_0", u"名称", 4215, 2130},
                         {&text4_, "Text4", "Label2_1", u"单位", 6450, 1050}};
    for (const Box& b : boxes) {
        auto* label = new QLabel(QString::fromUtf16(b.label), this);
        label->setObjectName(QString::fromLatin1(b.labelName));
        label->setFont(labelFont);
        platform::SetTwipsGeometry(label, b.left, LabelTop, b.width, LabelHeight);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setFont(boxFont);
        platform::SetTwipsGeometry(box, b.left, BoxTop, b.width, BoxHeight);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, platform::VbColor(LightYellow));
        box->setPalette(pal);
        *b.box = box;
    }
    text1_->setText(QStringLiteral("111"));
    text1_->setEnabled(false);
    setTabOrder(text2_, text3_);
    setTabOrder(text3_, text4_);

    for (QLineEdit* box : {text2_, text3_, text4_}) {
        platform::KeyHandlers h;
        // Ctrl+P is caught at key-down. BoxKeyPress zeroes only the local code, so keyCode has to
        // be cleared here as well to mark the key as used.
        h.keyDown = [this](int& keyCode, int shift) {
            if (int code = ControlCode(keyCode, shift); code == KeyCtrlP) {
                BoxKeyPress(code);
                keyCode = 0;
            }
        };
        h.keyPress = [this](int& keyAscii) { BoxKeyPress(keyAscii); };
        platform::InstallKeyHandlers(box, h);
    }
    platform::CentreOnScreen(this);
    text2_->setFocus(Qt::OtherFocusReason);
}

void Form2::BoxKeyPress(int& keyAscii)
{
    // Handled keys are set to 0 for the caller; any other key goes back unchanged.
    switch (keyAscii) {
    case platform::KeyEnter:
        common::EnterToTab(keyAscii);
        keyAscii = 0;
        return;
    case platform::KeyEsc:
        keyAscii = 0;
        EnableMainOnce();
        close();
        return;
    case KeyCtrlP:
        keyAscii = 0;
        if (TianJiaBaoJia())
            close();
        return;
    default:
        return;
    }
}

bool Form2::TianJiaBaoJia()
{
    // The member function has the same name as the free one, so the namespace is needed to reach
    // the function that takes the state and texts.
    const AddedItem added = stockel::TianJiaBaoJia(state_, text2_->text(), text3_->text(), text4_->text());
    if (added.outcome == AddedItem::Outcome::Mend) {
        platform::MsgBox(added.message, platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::Exclamation,
                         this);
        // A field other than name or unit sends the cursor to the code box. The main window stays
        // disabled on this path, since the dialog remains open.
        QLineEdit* box = added.field == MingCheng ? text3_ : added.field == DanWei ? text4_ : text2_;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    // The row is filled with the main window enabled, so that its look-up can move the cursor.
    EnableMainOnce();
    // Why it was refused, or (added) that only the workbook's folder was not synced; Nothing
    // carries no message.
    if (!added.message.isEmpty())
        platform::MsgBox(added.message, platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::Exclamation,
                         this);
    if (added.outcome == AddedItem::Outcome::Added && fillRow_)
        fillRow_(state_.BaoJiaRows[static_cast<size_t>(added.row)]);
    // A refused item returns true too, so Ctrl+P closes the dialog after its message; only a text
    // to be mended keeps it open.
    return true;
}

void Form2::EnableMainOnce()
{
    // The member is emptied before the callback runs, so a second call, even one made from inside
    // the callback, finds nothing to do.
    if (EnableMain enable = std::exchange(enableMain_, nullptr))
        enable();
}

// Closing a visible dialog goes through reject to done in Qt, so the main window is enabled here
// even when no key handler did it.
void Form2::done(int result)
{
    EnableMainOnce();
    QDialog::done(result);
}

}  // namespace stockel
