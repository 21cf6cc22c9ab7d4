/*
 * Builds the search window and turns typing, list moves and closing into one result. Each edit of
 * the search box runs Search, which refills the list; picking an item runs Choose, and both write
 * the code box. Enter, Esc and double-clicks end in accept, and done copies the code box into
 * chosen_ for the caller to read. The item table is only read, through a reference, so the state
 * must outlive the dialog.
 */
#include "inventory/entry/find_item_dialog.h"

#include "common/fixed_width.h"
#include "inventory/entry/item_dialog_rules.h"
#include "platform/key_phases.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

namespace stockel {

namespace {

// VB colour order, blue in the high byte: red FF, green FF, blue C0.
constexpr std::uint32_t LightYellow = 0xC0FFFF;

}  // namespace

Form3::Form3(const StockelState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    setFixedSize(platform::Twips(6360), platform::Twips(4770));

    const QFont font(QStringLiteral("宋体"), 12);
    auto* prompt = new QLabel(QStringLiteral("在下框中输入产品名称"), this);
    prompt->setObjectName(QStringLiteral("Label2"));
    prompt->setFont(font);
    platform::SetTwipsGeometry(prompt, 240, 150, 3600, 330);

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(font);
    platform::SetTwipsGeometry(text1_, 240, 540, 3600, 375);
    QPalette pal = text1_->palette();
    pal.setColor(QPalette::Base, platform::VbColor(LightYellow));
    text1_->setPalette(pal);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(font);
    platform::SetTwipsGeometry(list1_, 240, 1020, 3600, 2940);

    auto* codeLabel = new QLabel(QStringLiteral("产品代号"), this);
    codeLabel->setObjectName(QStringLiteral("Label1"));
    codeLabel->setFont(font);
    platform::SetTwipsGeometry(codeLabel, 240, 4170, 1080, 330);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setFont(font);
    text2_->setEnabled(false);
    platform::SetTwipsGeometry(text2_, 1380, 4110, 2460, 375);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    platform::SetTwipsGeometry(image1_, 4080, 540, 2040, 3420);
    const QPixmap picture(platform::ProgramPath(QStringLiteral("ico/20040620103211879[1].jpg")));
    // Without the picture file the label stays empty and the dialog works as usual.
    if (!picture.isNull())
        image1_->setPixmap(picture);

    setTabOrder(text1_, list1_);
    connect(text1_, &QLineEdit::textChanged, this, &Form3::Search);
    connect(list1_, &QListWidget::itemClicked, this, &Form3::Choose);
    // Needed beside itemClicked: an arrow key moves the current item without a click, while a
    // click on the item already current does not raise this signal.
    connect(list1_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { Choose(item); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // QLineEdit has no double-click signal, so eventFilter catches the event.
    text1_->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(list1_)}) {
        platform::KeyHandlers h;
        h.keyPress = [this](int& keyAscii) { KeyPress(keyAscii); };
        platform::InstallKeyHandlers(w, h);
    }
    platform::CentreOnScreen(this);
    text1_->setFocus(Qt::OtherFocusReason);
}

void Form3::Search()
{
    list1_->clear();
    const QStringList items = ItemsByName(state_, text1_->text());
    // With no hit, as with several, the code box keeps the code it had.
    if (items.isEmpty())
        return;
    list1_->addItems(items);
    // A single hit needs no selecting: its code is ready for Enter at once.
    if (items.size() == 1)
        if (const std::optional<QString> code = CodeOfChoice(items.front()))
            text2_->setText(*code);
}

void Form3::Choose(const QListWidgetItem* item)
{
    // The list reports a null item when nothing is current any more, as when Search clears it.
    if (!item)
        return;
    if (const std::optional<QString> code = CodeOfChoice(item->text()))
        text2_->setText(*code);
}

void Form3::KeyPress(int& keyAscii)
{
    // Esc accepts just as Enter does; the code is zeroed so that the key goes no further.
    if (keyAscii == platform::KeyEnter || keyAscii == platform::KeyEsc) {
        keyAscii = 0;
        accept();
    }
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text1_ && event->type() == QEvent::MouseButtonDblClick) {
        accept();
        // Handled here, so the line edit does not also select the word under the pointer.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every way of closing hands back the code box's code.
void Form3::done(int result)
{
    // accept() and reject() both come through done(), and the close box calls reject(). The code
    // is taken before the base class ends the wait, so Chosen() is ready when the caller resumes.
    chosen_ = common::TrimBlanks(text2_->text());
    QDialog::done(result);
}

}  // namespace stockel
