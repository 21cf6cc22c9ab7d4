/*
 * Takes a code and a name, checks them against the chart in the state, appends them to the account
 * file and hands them to the caller's grid row. The code is tested when its box loses the focus
 * and again on OK, after the chart has been refreshed. Once the file is written the chart is
 * reloaded before the callback runs, so the row is filled when the state has had its chance to
 * take in the new account. The opener sets Add_Index before OK, since the callback receives it as
 * it stands.
 */
#include "accounting/workbench/add_kemu.h"

#include "accounting/workbench/chart_watch.h"
#include "accounting/workbench/code_tables.h"
#include "forms/filtered_box.h"
#include "forms/form_button.h"
#include "accounting/workbench/new_account.h"
#include "button/command.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/key_phases.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

// Holds plain pointers to widgets that the dialog owns as their parent; deleting this struct frees
// none of them.
struct Add_KeMu::Controls {
    QLabel* Image1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    plinthex::command* Cmd_OK = nullptr;
    plinthex::command* Cmd_Cancle = nullptr;
};

Add_KeMu::Add_KeMu(LedrinState& state, ChartWatch& chart, FillRow fillRow, QWidget* parent)
    : QDialog(parent), c_(new Controls), state_(state), chart_(chart), fillRow_(std::move(fillRow))
{
    setWindowTitle(QStringLiteral("Form5"));
    setObjectName(QStringLiteral("Add_KeMu"));
    setFixedSize(platform::Twips(3450), platform::Twips(1890));

    // Decoration behind the controls; the window works without the picture.
    c_->Image1 = new QLabel(this);
    c_->Image1->setObjectName(QStringLiteral("Image1"));
    c_->Image1->setScaledContents(true);
    // Takes the size fixed above, so setFixedSize has to come first. As the first child created,
    // the picture lies beneath the controls added later.
    c_->Image1->setGeometry(rect());
    const QPixmap picture(platform::ProgramPath(QStringLiteral("ico/aqua.jpg")));
    if (!picture.isNull())
        c_->Image1->setPixmap(picture);

    auto* codeLabel = new QLabel(QStringLiteral("代号"), this);
    codeLabel->setObjectName(QStringLiteral("代号"));
    codeLabel->move(platform::Twips(300), platform::Twips(405));
    auto* nameLabel = new QLabel(QStringLiteral("科目"), this);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    nameLabel->move(platform::Twips(300), platform::Twips(825));

    auto box = [this](const QString& name, int l, int t, int w, int h) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        platform::SetTwipsGeometry(b, l, t, w, h);
        common::BlurColour(b);
        return b;
    };
    c_->Text1 = box(QStringLiteral("Text1"), 765, 345, 2340, 288);
    filtered_box::CloseSideDoors(c_->Text1);
    c_->Text2 = box(QStringLiteral("Text2"), 750, 795, 2364, 288);

    c_->Cmd_OK = MakeFormButton(this, QStringLiteral("Cmd_OK"), QStringLiteral("确  定"));
    platform::SetTwipsGeometry(c_->Cmd_OK, 450, 1200, 1140, 465);
    c_->Cmd_Cancle = MakeFormButton(this, QStringLiteral("Cmd_Cancle"), QStringLiteral("取  消"));
    platform::SetTwipsGeometry(c_->Cmd_Cancle, 1860, 1185, 1155, 465);
    connect(c_->Cmd_OK, &plinthex::command::Click, this, &Add_KeMu::Cmd_OK_Click);
    connect(c_->Cmd_Cancle, &plinthex::command::Click, this, &Add_KeMu::Cmd_Cancle_Click);

    // EnterToTab in the key handlers makes this the path of the Enter key too: code, name, OK,
    // Cancel.
    setTabOrder(c_->Text1, c_->Text2);
    setTabOrder(c_->Text2, c_->Cmd_OK);
    setTabOrder(c_->Cmd_OK, c_->Cmd_Cancle);

    platform::KeyHandlers code;
    code.gotFocus = [this] { common::FocusColour(c_->Text1); };
    code.lostFocus = [this] { CodeLostFocus(); };
    code.keyDown = [](int& keyCode, int shift) {
        if (filtered_box::IsPasteKey(keyCode, shift))
            keyCode = 0;
    };
    // IsCodeKey judges the key as typed, so it has to run before EnterToTab may change it.
    code.keyPress = [](int& k) {
        if (!common::IsCodeKey(k))
            k = 0;
        common::EnterToTab(k);
    };
    platform::InstallKeyHandlers(c_->Text1, code);

    platform::KeyHandlers name;
    name.gotFocus = [this] { common::FocusColour(c_->Text2); };
    name.lostFocus = [this] { common::BlurColour(c_->Text2); };
    name.keyPress = [](int& k) { common::EnterToTab(k); };
    platform::InstallKeyHandlers(c_->Text2, name);

    // The window is not shown yet; Qt gives the box the focus when it appears.
    c_->Text1->setFocus(Qt::OtherFocusReason);
}

Add_KeMu::~Add_KeMu()
{
    // As the voucher grid does: the focus goes while the window is whole.
    closed_ = true;
    // Losing the focus runs the lostFocus handlers, which reach the boxes through c_, so this must
    // come before the delete. With closed_ already set, CodeLostFocus only resets the colour and
    // opens no message.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    delete c_;
}

QLineEdit* Add_KeMu::Text1() const { return c_->Text1; }
QLineEdit* Add_KeMu::Text2() const { return c_->Text2; }
QWidget* Add_KeMu::Cmd_OK() const { return c_->Cmd_OK; }
QWidget* Add_KeMu::Cmd_Cancle() const { return c_->Cmd_Cancle; }

void Add_KeMu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::CentreOnScreen(this);
}

void Add_KeMu::Tell(const QString& message, const QString& title)
{
    platform::MsgBox(message, platform::Buttons::Ok, title, platform::Icon::None, this);
}

// A code the chart holds already is refused as soon as the box is left.
void Add_KeMu::CodeLostFocus()
{
    common::BlurColour(c_->Text1);
    // Once OK or Cancel has closed the window the focus leaving is no leaving of the box (the
    // code just added is in the chart now).
    if (closed_ || !isVisible())
        return;
    // Tests against the chart as the state holds it, without a refresh; an account added elsewhere
    // meanwhile is looked for on OK.
    if (new_account::CodeExists(state_, c_->Text1->text())) {
        Tell(QStringLiteral("该代号已存在！"));
        c_->Text1->clear();
        c_->Text1->setFocus(Qt::OtherFocusReason);
    }
}

void Add_KeMu::Cmd_OK_Click()
{
    // A message from the refresh does not end the OK: the checks below go on with whatever chart
    // the state then holds.
    const QString chartMessage = chart_.Refresh(state_);
    if (!chartMessage.isEmpty())
        Tell(chartMessage);
    const QString code = c_->Text1->text();
    const QString name = c_->Text2->text();
    if (code.isEmpty()) {
        Tell(QStringLiteral("请输入代号!"));
        c_->Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A name of blanks alone counts as missing. The trimming serves this test only; the name is
    // passed on as typed.
    if (common::TrimBlanks(name).isEmpty()) {
        Tell(QStringLiteral("请输入科目!"));
        c_->Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The chart may have changed since the box was left: test the code again.
    if (const QString why = new_account::CheckCode(state_, code); !why.isEmpty()) {
        Tell(why);
        // Only a code the chart already holds is wiped; one refused for another reason stays in
        // the box to be corrected.
        if (new_account::CodeExists(state_, code))
            c_->Text1->clear();
        c_->Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const QString why = new_account::CheckName(name); !why.isEmpty()) {
        Tell(why);
        c_->Text2->setFocus(Qt::OtherFocusReason);
        return;
    }
    const common::FileStatus written =
        new_account::AppendAccount(platform::ProgramPath(kDaiMaFile), code, name);
    // A failed write leaves the window open with both texts in place and closed_ still false, so
    // OK can be pressed again.
    if (!written) {
        Tell(written.error, QStringLiteral("错误"));
        return;
    }
    // The account is in the file by now, so a reload message is shown but the OK still counts as
    // done.
    const QString reloadMessage = chart_.Reload(state_);
    if (!reloadMessage.isEmpty())
        Tell(reloadMessage);
    Add_KeMu_B = true;
    closed_ = true;
    // The code goes back as its number, so a typed 0102 would reach the row as 102. Without a
    // callback the account is added and no row is filled.
    if (fillRow_)
        fillRow_(Add_Index, QString::number(static_cast<qint64>(common::LeadingNumber(code))), name);
    accept();
}

void Add_KeMu::Cmd_Cancle_Click()
{
    Add_KeMu_B = false;
    // Set before reject() hides the window, so that the focus leaving the code box raises no
    // message about a code the user has given up.
    closed_ = true;
    reject();
}
