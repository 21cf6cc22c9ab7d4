/*
 * Gives the printed pages their common behaviour: a window sized in twips, text fitted into
 * labels, the print question, and closing by a click on bare paper. A derived page builds its
 * labels with the helpers in pages and fills them through SetFitted and SetCode. OfferPage then
 * asks, prints at the size stored by the constructor and has BiaoZiTi put the labels back to table
 * size. Closing sets unloaded_ before the window is deleted, so whoever keeps a page must test
 * Unloaded before using it again.
 */
#include "accounting/statements/pages.h"

#include "accounting/workbench/ledrin_state.h"
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/winlook.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// A page looks like paper whatever the desktop's colours: black on white.
void paperColours(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

PageWindow::PageWindow(LedrinState& state, int widthTwips, int heightTwips, const QString& caption, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    paperColours(this);
    sheet_ = QSize(platform::Twips(widthTwips), platform::Twips(heightTwips));
    resize(sheet_);
    platform::CentreOnScreen(this);
}

void PageWindow::SetPageNumber(int page)
{
    const QString text = PageLabelText(page);
    setWindowTitle(text);
    PageLabel()->setText(text);
}

void PageWindow::SetFitted(QLabel* label, const QString& text, int limit)
{
    label->setText(text);
    common::FitLabelFont(label, limit, state_.XiaoZiTi);
}

void PageWindow::SetCode(QLabel* label, const QString& text, int limit)
{
    // Fitting comes first because it can change the point size, and condensing must measure the
    // text at the size it will be drawn in.
    SetFitted(label, text, limit);
    pages::CondenseToFit(label);
}

void PageWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the page's own background: frames and labels are not the background.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        // With WA_DeleteOnClose the page is deleted only once control is back in the event loop,
        // so this handler can still return normally.
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PageWindow::closeEvent(QCloseEvent* event)
{
    unloaded_ = true;
    QWidget::closeEvent(event);
}

QString PageLabelText(int page) { return QStringLiteral("第%1页").arg(page); }

bool AskPrint(QWidget* page)
{
    return platform::MsgBox(QStringLiteral("打印请点击确定,否则点击取消."), platform::Buttons::OkCancel,
                            QStringLiteral("税务"), platform::Icon::None, page)
        == platform::Answer::Ok;
}

bool OfferPage(PageWindow& page, platform::PrintRun& run, bool hideAfter)
{
    // The question is asked while the page is still visible, so the user can see what would be
    // printed; hiding waits for the answer.
    const bool ok = AskPrint(&page);
    if (hideAfter)
        page.hide();
    if (ok) {
        run.print(&page, page.SheetSize());
        page.BiaoZiTi();
    }
    return ok;
}

namespace pages {

QString ElementName(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  Qt::Alignment align, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    platform::SetTwipsGeometry(label, left, top, width, height);
    return label;
}

void SetPointSize(QLabel* label, double size)
{
    QFont f = label->font();
    if (f.pointSizeF() == size)
        return;
    f.setPointSizeF(size);
    label->setFont(f);
}

void CondenseToFit(QLabel* label)
{
    constexpr int Normal = 100;
    constexpr int Narrowest = 50;
    QFont f = label->font();
    // Measured at normal width, not the current one, so a label condensed for a long code widens
    // again when a shorter one arrives.
    f.setStretch(Normal);
    const double advance = QFontMetricsF(f).horizontalAdvance(label->text());
    const int room = label->width();
    int stretch = Normal;
    // With room 40 and advance 50 the first guess is floor(100 * 40 / 50) = 80, then 79, 78 and so
    // on; 50 is the floor, taken without measuring.
    if (advance > room && room > 0) {
        // Glyph advances are rounded one by one, so the proportional guess may still be a little
        // wide: step down from it until the text fits.
        stretch = qMax(Narrowest, static_cast<int>(std::floor(Normal * room / advance)));
        for (; stretch > Narrowest; --stretch) {
            f.setStretch(stretch);
            if (QFontMetricsF(f).horizontalAdvance(label->text()) <= room)
                break;
        }
    }
    // A font that was never stretched reports AnyStretch, counted here as 100, so text that fits
    // causes no setFont call.
    const int now = label->font().stretch() == QFont::AnyStretch ? Normal : label->font().stretch();
    if (now == stretch)
        return;
    f.setStretch(stretch);
    label->setFont(f);
}

void SetWidthTwips(QLabel* label, int widthTwips)
{
    label->resize(platform::Twips(widthTwips), label->height());
}

RuledFrame::RuledFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                       std::vector<QLine> rulesTwips)
    : QWidget(parent), rules_(std::move(rulesTwips))
{
    setObjectName(name);
    paperColours(this);
    platform::SetTwipsGeometry(this, left, top, width, height);
}

void RuledFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws a rectangle one pixel wider and taller than given, so without the -1
    // the right and bottom edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Rules end on the border, not past it.
    auto x = [this](int twips) { return qMin(platform::Twips(twips), width() - 1); };
    auto y = [this](int twips) { return qMin(platform::Twips(twips), height() - 1); };
    for (const QLine& l : rules_)
        p.drawLine(x(l.x1()), y(l.y1()), x(l.x2()), y(l.y2()));
}

}  // namespace pages
