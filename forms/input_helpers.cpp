/*
 * Helps entry boxes judge typed keys, show the focus by colour, fit their text and pass the focus
 * on. The key tests go through EnterToTab first, so testing a key can also queue a Tab. Fonts are
 * fitted either in steps of ByteLen or by measuring the text against the room the style leaves in
 * the box.
 */
#include "forms/input_helpers.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/winlook.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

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

// Enter queues a Tab and still yields false, being no amount character. Call it once for a key
// press, or two Tabs are queued.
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
    // Qt stops the selection at the end of the text, so a text of up to 650 characters is selected
    // whole.
    box->setSelection(0, 650);
}

void BlurColour(QLineEdit* box) { setLook(box, 0xC0FFFF, 0); }

void FitTextFont(QLineEdit* box, int n)
{
    const int len = ByteLen(TrimBlanks(box->text()));
    // Later tests overwrite earlier ones, so the limits must rise: with n = 10, lengths up to 10
    // get 14 points, 11 and 12 get 12, 13 and 14 get 10, 15 and 16 get 8, longer ones 6.
    int size = len > n ? 12 : 14;
    if (len > n + 2)
        size = 10;
    if (len > n + 4)
        size = 8;
    if (len > n + 6)
        size = 6;
    setPointSize(box, size);
}

int TextRoom(const QLineEdit* box)
{
    // As the line edit lays out its text: the style's contents rectangle of a sunken frame, then
    // the text margins, then two pixels kept free at each side.
    constexpr int kSideMargin = 2;
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QRect r = contents.marginsRemoved(box->textMargins());
    return r.width() - 2 * kSideMargin;
}

// Works on its own copy of the font and only ever goes down. The text may still be too wide when
// smallest is reached.
int FittingPointSize(QFont font, const QString& text, int room, int smallest)
{
    while (font.pointSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(font.pointSize() - 1);
    return font.pointSize();
}

void ShrinkFontToFit(QLineEdit* box, int smallest)
{
    setPointSize(box, FittingPointSize(box->font(), box->text(), TextRoom(box), smallest));
}

void FitLabelFont(QLabel* label, int n, int smallSize)
{
    if (ByteLen(label->text()) > n)
        setPointSize(label, smallSize);
}

bool FocusNextInOrder(const std::vector<QLineEdit*>& order, const QWidget* current, bool next,
                      bool (*canTake)(const QLineEdit*))
{
    const auto it = std::find(order.begin(), order.end(), current);
    if (it == order.end())
        return false;
    const int n = static_cast<int>(order.size());
    const int at = static_cast<int>(it - order.begin());
    for (int step = 1; step < n; ++step) {
        // Adding n before the last % keeps the index from being negative: with n = 4 and at = 0,
        // one step back gives -1, then 3.
        QLineEdit* candidate = order[static_cast<size_t>(((at + (next ? step : -step)) % n + n) % n)];
        if (canTake(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // No other box can take the focus, so it stays where it is; false is kept for a widget outside
    // the order.
    return true;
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
