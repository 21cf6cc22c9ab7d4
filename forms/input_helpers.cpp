#include "forms/input_helpers.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/winlook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace common {
namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

void setLook(QLineEdit* box, std::uint32_t background, std::uint32_t text)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, platform::VbColor(background));
    pal.setColor(QPalette::Text, platform::VbColor(text));
    box->setPalette(pal);
}

void setPointSize(QWidget* w, int size)
{
    QFont f = w->font();
    if (f.pointSize() == size)
        return;
    f.setPointSize(size);
    w->setFont(f);
}

}  // namespace

bool IsAmountKey(int charCode)
{
    EnterToTab(charCode);
    return isDigit(charCode) || charCode == '.' || charCode == '-' || charCode == ','
        || charCode == platform::KeyBackspace;
}

bool IsCodeKey(int charCode)
{
    EnterToTab(charCode);
    return isDigit(charCode) || charCode == platform::KeyBackspace;
}

void EnterToTab(int charCode)
{
    if (charCode == platform::KeyEnter)
        platform::QueueTab();
}

void FocusColour(QLineEdit* box)
{
    setLook(box, 0xFFFF, 255);
    box->setSelection(0, 650);
}

void BlurColour(QLineEdit* box) { setLook(box, 0xC0FFFF, 0); }

void FitTextFont(QLineEdit* box, int n)
{
    const int len = ByteLen(TrimBlanks(box->text()));
    int size = len > n ? 12 : 14;
    if (len > n + 2)
        size = 10;
    if (len > n + 4)
        size = 8;
    if (len > n + 6)
        size = 6;
    setPointSize(box, size);
}

void FitLabelFont(QLabel* label, int n, int smallSize)
{
    if (ByteLen(label->text()) > n)
        setPointSize(label, smallSize);
}

void EscClose(QWidget* window, QWidget* box, int keyCode)
{
    if (keyCode != platform::KeyEsc)
        return;
    const platform::Answer a = platform::MsgBox(QStringLiteral("继续输入点击取消，否则点击确定"),
                                                platform::Buttons::OkCancel, QStringLiteral("提示"));
    if (a == platform::Answer::Ok)
        window->close();
    else
        box->setFocus();
}

}  // namespace common
