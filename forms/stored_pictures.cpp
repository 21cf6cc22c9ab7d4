/*
 * Paints three pictures with QPainter straight into pixmaps of the size asked for, reading no
 * image file. Places and font sizes come from that size, so the pictures scale with it. The cover
 * and the About icon share drawLedger, which fills whatever rectangle it is given; the emblem is a
 * disc with one character.
 */
#include "forms/stored_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
// An open account book: two pages with ruled lines and a red margin.
void drawLedger(QPainter& p, const QRectF& r)
{
    // Each page takes half the width, and its shading runs from light at the outer edge to dark at
    // the middle, which makes the fold.
    const qreal w = r.width() / 2;
    for (int side = 0; side < 2; ++side) {
        const QRectF page(r.left() + side * w, r.top(), w, r.height());
        QLinearGradient shade(page.topLeft(), page.topRight());
        shade.setColorAt(side == 0 ? 0.0 : 1.0, QColor(0xFF, 0xFD, 0xF2));
        shade.setColorAt(side == 0 ? 1.0 : 0.0, QColor(0xE8, 0xE2, 0xCC));
        p.setPen(QPen(QColor(0x8A, 0x7A, 0x5A), 1));
        p.setBrush(shade);
        p.drawRect(page);
        p.setPen(QPen(QColor(0x9C, 0xB8, 0xD8), 1));
        const int lines = 9;
        for (int i = 1; i <= lines; ++i) {
            // Nine lines cut the page into ten equal bands, so none falls on the top or bottom
            // edge.
            const qreal y = page.top() + page.height() * i / (lines + 1);
            p.drawLine(QPointF(page.left() + 6, y), QPointF(page.right() - 6, y));
        }
        p.setPen(QPen(QColor(0xC8, 0x30, 0x30), 1));
        const qreal mx = page.left() + page.width() * 0.22;
        p.drawLine(QPointF(mx, page.top() + 4), QPointF(mx, page.bottom() - 4));
    }
}
}  // namespace

QPixmap CoverPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, size.height());
    bg.setColorAt(0, QColor(0xE6, 0xF0, 0xFF));
    bg.setColorAt(1, QColor(0x9E, 0xBE, 0xE8));
    // Covers every pixel; a new pixmap's content is undefined until painted.
    p.fillRect(pm.rect(), bg);

    const qreal w = size.width();
    const qreal h = size.height();
    drawLedger(p, QRectF(w * 0.2, h * 0.38, w * 0.6, h * 0.42));

    QFont title(QStringLiteral("宋体"));
    // Pixels, not points, keep the title in proportion to the picture: a height of 450 gives 50,
    // and small pictures stop at 12.
    title.setPixelSize(qMax(12, size.height() / 9));
    title.setBold(true);
    p.setFont(title);
    const QRectF titleRect(0, h * 0.08, w, h * 0.2);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The white copy, two pixels right and down, must come first so that the dark text lies over
    // its own shadow.
    p.drawText(titleRect.translated(2, 2), Qt::AlignCenter, QStringLiteral("手工帐Ledrin系统"));
    p.setPen(QColor(0x10, 0x2A, 0x7A));
    p.drawText(titleRect, Qt::AlignCenter, QStringLiteral("手工帐Ledrin系统"));

    QFont hint(QStringLiteral("宋体"));
    hint.setPixelSize(qMax(9, size.height() / 26));
    p.setFont(hint);
    p.setPen(QColor(0x20, 0x3A, 0x80));
    p.drawText(QRectF(0, h * 0.84, w, h * 0.1), Qt::AlignCenter, QStringLiteral("请从“会计资料”菜单选择“凭证输入”开始记账"));
    return pm;
}

QPixmap EmblemPicture(const QSize& size)
{
    QPixmap pm(size);
    // Without this the corners outside the disc would hold undefined pixels.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel inwards on each side leaves room for the outline, which is drawn centred on the
    // edge of the ellipse.
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(0xFF, 0xE0, 0x80));
    g.setColorAt(1, QColor(0xD0, 0x80, 0x10));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x80, 0x40, 0x00), 1));
    p.drawEllipse(r);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(qMax(8, size.height() / 2));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x80, 0x20, 0x00));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("账"));
    return pm;
}

QPixmap AboutIconPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The book takes the middle 60% of the height; the rest stays transparent.
    drawLedger(p, QRectF(QPointF(1, size.height() * 0.2), QSizeF(size.width() - 2, size.height() * 0.6)));
    return pm;
}
