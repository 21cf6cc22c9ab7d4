/*
 * Paints two pixmaps with QPainter, back to front, so that later shapes cover earlier ones. The
 * background places its shapes as fractions of the requested width and height, while the icon uses
 * fixed coordinates on a 32 by 32 canvas. Neither function keeps state between calls.
 */
#include "launcher/launcher_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap BackgroundPicture(const QSize& size)
{
    // A new pixmap holds undefined pixels. The opaque sky fill covers them all, so it has to come
    // before the translucent layers.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0xDC, 0xEA, 0xFB));
    sky.setColorAt(0.55, QColor(0xF4, 0xF8, 0xFE));
    sky.setColorAt(1.0, QColor(0xE4, 0xEC, 0xF6));
    p.fillRect(pm.rect(), sky);

    // A soft light in the upper right, where no button covers the picture.
    QRadialGradient glow(QPointF(w * 0.86, h * 0.18), w * 0.45);
    glow.setColorAt(0.0, QColor(255, 255, 255, 200));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);

    // Ruled lines and a red margin, faint, as on a ledger page.
    p.setPen(QPen(QColor(0x9C, 0xB8, 0xD8, 90), 1));
    // At least 8, so the loop advances even when the height is under 18 and the quotient is 0. A
    // height of 308 gives 308 / 18 = 17, with lines at 17, 34 and on to 306.
    const int step = qMax(8, size.height() / 18);
    // The half pixel centres the one-pixel pen on a pixel row; on a whole y, antialiasing would
    // smear it over two.
    for (int y = step; y < size.height(); y += step)
        p.drawLine(QPointF(0, y + 0.5), QPointF(w, y + 0.5));
    p.setPen(QPen(QColor(0xC8, 0x30, 0x30, 70), 1));
    p.drawLine(QPointF(w * 0.07, 0), QPointF(w * 0.07, h));
    p.drawLine(QPointF(w * 0.07 + 3, 0), QPointF(w * 0.07 + 3, h));

    // Three coins stacked at the right edge.
    for (int i = 0; i < 3; ++i) {
        // Tops lie 0.06 of the height apart and a coin is 0.05 tall, which leaves a gap of 0.01:
        // at height 300 the tops are 156, 174 and 192, each coin 15 high.
        const QRectF coin(w * 0.86, h * (0.52 + 0.06 * i), w * 0.1, h * 0.05);
        QLinearGradient gold(coin.topLeft(), coin.bottomLeft());
        gold.setColorAt(0, QColor(0xF6, 0xD8, 0x6A, 150));
        gold.setColorAt(1, QColor(0xC0, 0x8A, 0x20, 150));
        p.setPen(QPen(QColor(0x9A, 0x6A, 0x10, 120), 1));
        p.setBrush(gold);
        p.drawEllipse(coin);
    }
    return pm;
}

QPixmap WindowIconPicture()
{
    const int s = 32;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The open book: two pages with a line each.
    p.setPen(QPen(QColor(0x20, 0x3A, 0x80), 1.2));
    p.setBrush(QColor(0xFF, 0xFD, 0xF2));
    QPainterPath book;
    book.moveTo(3, 14);
    book.quadTo(9, 11, 16, 15);
    book.quadTo(23, 11, 29, 14);
    book.lineTo(29, 28);
    book.quadTo(23, 25, 16, 29);
    book.quadTo(9, 25, 3, 28);
    book.closeSubpath();
    p.drawPath(book);
    p.drawLine(QPointF(16, 15), QPointF(16, 29));
    p.setPen(QPen(QColor(0x9C, 0xB8, 0xD8), 1));
    // y takes 19, 22 and 25; the half pixel makes the lines dip towards the fold.
    for (int y = 19; y <= 25; y += 3) {
        p.drawLine(QPointF(6, y), QPointF(13, y + 0.5));
        p.drawLine(QPointF(19, y + 0.5), QPointF(26, y));
    }

    // The quill, leaning over the right page.
    QPainterPath feather;
    feather.moveTo(18, 22);
    feather.cubicTo(20, 12, 25, 5, 30, 2);
    feather.cubicTo(29, 9, 25, 16, 18, 22);
    QLinearGradient vane(QPointF(18, 22), QPointF(30, 2));
    vane.setColorAt(0, QColor(0xC0, 0x00, 0x00));
    vane.setColorAt(1, QColor(0xF0, 0x60, 0x40));
    p.setPen(QPen(QColor(0x70, 0x00, 0x00), 0.8));
    p.setBrush(vane);
    p.drawPath(feather);
    p.setPen(QPen(QColor(0x30, 0x20, 0x10), 1.2));
    p.drawLine(QPointF(17, 23.5), QPointF(26, 7));
    return pm;
}
