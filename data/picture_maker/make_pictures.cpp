// Draws the pictures that ship in the install tree's ico folders. Run once by hand when a
// picture changes; the results are committed under data/ (the build does not run this).
//
//   g++ -std=c++20 -fPIC make_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_pictures
//   QT_QPA_PLATFORM=offscreen ./make_pictures <data folder>
//
// Qt writes PNG, JPEG, BMP and ICO but no GIF, so GIFs are written by the small encoder below.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <cstdio>

namespace {

// ---- GIF writer -----------------------------------------------------------------------
// Every frame is reduced to at most 255 colours plus one transparent index and coded with a
// clear code every 254 pixels, so all codes stay 9 bits wide: simple, and any reader takes it.

struct GifFrame {
    // Opacity is read from this image's alpha by writeGif, so the background has to stay
    // transparent here. A picture flattened earlier would come out as a solid rectangle.
    QImage image;     // ARGB32
    // GIF counts time in 1/100 s: the coin's 10 means 0.1 s a frame, and a still picture uses 0.
    int delayCs = 0;  // hundredths of a second
};

// GIF stores its 16-bit numbers low byte first, whatever the machine's own order: 300 (0x012C)
// goes out as 2C 01. Only the low 16 bits are kept, so sizes and delays must lie in 0..65535.
void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Codes pixels as LZW literals without ever using a dictionary entry. A reader still builds its
// dictionary, adding one entry for each code after the first that follows a clear. 254 pixels
// therefore fill entries 258 to 510, and the clear comes before the table reaches 512, where the
// reader would switch to 10-bit codes. The price is size: each pixel costs at least 9 bits.
QByteArray lzwNineBit(const QVector<uchar>& pixels)
{
    QByteArray out;
    quint32 acc = 0;
    int bits = 0;
    // Packs codes from the low bit up, as GIF requires, and passes on whole bytes. At most 7 bits
    // wait between calls, so the accumulator holds no more than 16 bits. For example, the first
    // clear code (256) gives the byte 00 and leaves one bit, a 1, which becomes the lowest bit of
    // the next byte.
    auto put = [&](int code) {
        acc |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            out.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    // With a minimum code size of 8, the values 0 to 255 are literals and the format fixes the
    // next two codes as clear and end. They must agree with the code size byte that writeGif puts
    // before the data.
    const int clear = 256;
    const int eoi = 257;
    int run = 0;
    // The stream opens with a clear so that the reader starts from an empty dictionary; the run
    // count starts at 0 to match.
    put(clear);
    for (uchar p : pixels) {
        // Tested before the pixel is written, so an image of exactly 254 pixels gets no extra
        // clear at its end.
        if (run == 254) {
            put(clear);
            run = 0;
        }
        put(p);
        ++run;
    }
    put(eoi);
    // The last code seldom ends on a byte boundary; the waiting bits go out in one byte, padded
    // with zeros above them.
    if (bits > 0)
        out.append(char(acc & 0xFF));
    return out;
}

// Builds the whole file in memory and writes it in one go: header, optional loop block, then for
// each frame a control block, an image descriptor, its own palette and the coded pixels. The list
// must not be empty, and every frame must have the size of the first, which sets both the screen
// size and the pixel loops. Returns false when the file cannot be opened or takes fewer bytes than
// were built.
bool writeGif(const QString& path, const QList<GifFrame>& frames, bool loop)
{
    const QSize size = frames.first().image.size();
    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0x00));  // no global colour table
    out.append(char(0));
    out.append(char(0));
    if (loop) {
        // The length is passed explicitly: 3 bytes of block header, 11 of application name and
        // version, 2 that open the data block. The count of 0 that follows means repeat without
        // end, and the last zero byte closes the block.
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        put16(out, 0);
        out.append(char(0));
    }
    for (const GifFrame& f : frames) {
        // Palette: index 255 is transparent; the picture is quantised to the other 255.
        QImage rgb = f.image.convertToFormat(QImage::Format_RGB32);
        // Dithering is turned off because scattered dots would spoil flat areas and thin lines in
        // pictures this small.
        QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        QVector<QRgb> table = indexed.colorTable();
        if (table.size() > 255) {
            table.resize(255);  // Qt gives at most 256; fold the last into the table
        }
        // The block below always announces 256 colours, so the table is padded to that length.
        // Index 255 thus exists whatever the picture uses; its colour is not seen, since the index
        // is marked transparent.
        table.resize(256);
        QVector<uchar> pixels;
        pixels.reserve(size.width() * size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // GIF has no partial transparency, so antialiased edges are cut at half: alpha 127
                // becomes transparent, 128 becomes fully opaque. The alpha comes from the original
                // image, because the RGB32 copy has lost it.
                const bool clearPixel = qAlpha(f.image.pixel(x, y)) < 128;
                int idx = indexed.pixelIndex(x, y);
                // Index 255 is reserved for transparency; an opaque pixel left on it would become
                // a hole, so it takes colour 254 instead.
                if (idx > 254)
                    idx = 254;
                pixels.append(uchar(clearPixel ? 255 : idx));
            }
        }
        out.append("\x21\xF9\x04", 3);
        // 0x09 is disposal method 2 shifted left by two bits, plus the transparency flag. Clearing
        // after each frame matters for the coin: without it, the wide face would still show behind
        // the narrow edge-on frames.
        out.append(char(0x09));  // dispose: restore to background; transparent index present
        put16(out, f.delayCs);
        out.append(char(255));
        out.append(char(0));
        // 0x2C starts the image descriptor; the two zeros after it place the frame at the top left
        // corner, and the size covers the whole screen.
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        // The high bit announces the local table and the low three bits give its size as 2^(7+1) =
        // 256, so exactly 768 bytes of colour must follow.
        out.append(char(0x87));  // local colour table of 256 entries
        for (int i = 0; i < 256; ++i) {
            const QRgb c = table.at(i);
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
        out.append(char(8));  // LZW minimum code size
        const QByteArray data = lzwNineBit(pixels);
        // Image data travels in sub-blocks of at most 255 bytes, each led by its length. 600 bytes
        // become blocks of 255, 255 and 90; the zero length written after the loop ends the data.
        for (int at = 0; at < data.size(); at += 255) {
            const int n = qMin(255, int(data.size()) - at);
            out.append(char(n));
            out.append(data.mid(at, n));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(out) == out.size();
}

bool writeStillGif(const QString& path, const QImage& image) { return writeGif(path, {{image, 0}}, false); }

// ---- Drawing helpers ------------------------------------------------------------------

QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    // The fill is needed even for a transparent canvas, since a new QImage holds uninitialised
    // pixels. The alpha channel is what writeGif later reads.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

// Sized in pixels rather than points, so the glyphs keep their proportion to the picture at any
// screen resolution. The font must be installed where the tool runs; otherwise Qt substitutes
// another and the characters look different.
QFont cjk(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("WenQuanYi Zen Hei"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A coin with "¥" turning about its vertical axis: frame k of n.
QImage coinFrame(int size, int k, int n)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Frames 0 to n-1 cover one full turn; frame n would equal frame 0, so leaving it out lets the
    // animation repeat without a pause. n must not be 0.
    const double angle = 2 * M_PI * k / n;
    // The turn is faked by squeezing the width to |cos|. At k = 3 of 12 the cosine is about 0, and
    // the floor of 0.08 keeps a thin edge visible instead of letting the coin vanish.
    const double sx = std::max(0.08, std::fabs(std::cos(angle)));
    p.translate(size / 2.0, size / 2.0);
    p.scale(sx, 1.0);
    QRadialGradient g(QPointF(-size * 0.15, -size * 0.15), size * 0.6);
    g.setColorAt(0, QColor(0xFF, 0xF4, 0xA0));
    g.setColorAt(1, QColor(0xD8, 0x98, 0x10));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x90, 0x60, 0x00), 1.2));
    const double r = size / 2.0 - 1.5;
    p.drawEllipse(QPointF(0, 0), r, r);
    // The sign belongs to the front only. Of 12 frames, 0, 1, 2, 10 and 11 show it; edge-on and
    // from behind the coin is blank.
    if (std::cos(angle) > 0.2) {
        p.setFont(cjk(int(size * 0.62)));
        p.setPen(QColor(0xA0, 0x20, 0x10));
        p.drawText(QRectF(-r, -r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("¥"));
    }
    return img;
}

QImage chinaIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp under
    // antialiasing and is not cut at the border.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    p.setFont(cjk(int(size * 0.72)));
    p.setPen(QColor(0xFF, 0xE0, 0x40));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("账"));
    return img;
}

// Scales with w and h, because it serves both as a 40 by 36 picture of its own and as a detail of
// aboutScene.
QImage abacus(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x6B, 0x3A, 0x10), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, w - 5, h - 5));
    p.drawLine(QPointF(3, h * 0.34), QPointF(w - 3, h * 0.34));
    const int rods = 5;
    for (int i = 0; i < rods; ++i) {
        // Rods stand in the middle of five equal strips inside the frame: at w = 40 they fall at
        // 6.4, 13.2, 20, 26.8 and 33.6. Beads take 80% of a strip, so neighbours do not touch.
        const double x = 3 + (w - 6) * (i + 0.5) / rods;
        p.setPen(QPen(QColor(0x8A, 0x6A, 0x40), 1));
        p.drawLine(QPointF(x, 4), QPointF(x, h - 4));
        p.setPen(QPen(QColor(0x50, 0x20, 0x00), 0.8));
        p.setBrush(QColor(0xC0, 0x30, 0x20));
        const double bw = (w - 6) / double(rods) * 0.8;
        const double bh = h * 0.09;
        p.drawEllipse(QPointF(x, h * (i % 2 ? 0.12 : 0.25)), bw / 2, bh / 2);
        for (int b = 0; b < 4; ++b) {
            // Beads from index i % 3 on are moved down by 0.08 h, which opens a gap at a different
            // place on different rods. On rod 2, beads 0 and 1 sit at 0.47 and 0.59 of the height,
            // beads 2 and 3 at 0.79 and 0.91.
            const double y = h * (0.47 + 0.12 * b + (b >= i % 3 ? 0.08 : 0));
            // The cap holds the lowest bead inside the frame: at h = 36, 0.91 h is 32.76, but the
            // bead is drawn at 30.38.
            p.drawEllipse(QPointF(x, std::min(y, h - 4 - bh / 2)), bw / 2, bh / 2);
        }
    }
    return img;
}

// Drawn on whole pixels without antialiasing, so the one-pixel lines stay crisp at this size.
QImage notebook16()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setPen(QColor(0x40, 0x50, 0x80));
    p.setBrush(QColor(0xFF, 0xFF, 0xF0));
    // An outlined rectangle covers one pixel more than its width and height: this one spans x 3 to
    // 14 and y 1 to 15, the last row of the canvas.
    p.drawRect(3, 1, 11, 14);
    p.setPen(QColor(0x90, 0xA8, 0xD0));
    for (int y = 4; y < 14; y += 2)
        p.drawLine(5, y, 12, y);
    p.setPen(QColor(0xC0, 0x30, 0x30));
    p.drawLine(4, 2, 4, 14);
    p.setBrush(QColor(0x30, 0x60, 0xC0));
    p.setPen(Qt::NoPen);
    p.drawRect(1, 3, 2, 2);
    p.drawRect(1, 7, 2, 2);
    p.drawRect(1, 11, 2, 2);
    return img;
}

QImage fontSize16()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x30, 0x90));
    // The letter is confined to the left 11 pixels, which leaves the column around x = 13 to the
    // double arrow.
    p.drawText(QRectF(0, 1, 11, 15), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(QColor(0xC0, 0x30, 0x20), 1.2));
    p.drawLine(QPointF(13, 2), QPointF(13, 14));
    p.drawLine(QPointF(11, 4), QPointF(13, 2));
    p.drawLine(QPointF(15, 4), QPointF(13, 2));
    p.drawLine(QPointF(11, 12), QPointF(13, 14));
    p.drawLine(QPointF(15, 12), QPointF(13, 14));
    return img;
}

// The order makes the depth: the body covers the lower edge of the sheet behind it, and the front
// sheet is then painted over the body.
QImage printer16()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(0x90, 0x98, 0xA8));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawLine(5, 12, 10, 12);
    p.drawLine(5, 13, 9, 13);
    p.setPen(QColor(0x20, 0xC0, 0x20));
    p.drawPoint(13, 8);
    return img;
}

QImage pencil(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The last transform set is the first applied to a point: the shape is turned about its own
    // origin, moved to the middle of a 32-unit square, then scaled to the real size. The tip at
    // (0, 14) ends near (6, 26), at the lower left.
    p.scale(size / 32.0, size / 32.0);
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(QPen(QColor(0x50, 0x30, 0x00), 1));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawRect(QRectF(-4, -13, 8, 19));
    p.setBrush(QColor(0xF0, 0x90, 0xA0));
    p.drawRect(QRectF(-4, -16, 8, 3));
    QPainterPath tip;
    tip.moveTo(-4, 6);
    tip.lineTo(4, 6);
    tip.lineTo(0, 14);
    tip.closeSubpath();
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    p.drawPath(tip);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    QPainterPath lead;
    // At y = 11.3 the wooden tip is about 1.35 wide on each side of the axis, so the lead's 1.3
    // follows its outline.
    lead.moveTo(-1.3, 11.3);
    lead.lineTo(1.3, 11.3);
    lead.lineTo(0, 14);
    lead.closeSubpath();
    p.drawPath(lead);
    return img;
}

QImage question(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(size * 0.35, size * 0.3), size * 0.7);
    g.setColorAt(0, QColor(0x90, 0xC0, 0xFF));
    g.setColorAt(1, QColor(0x10, 0x40, 0xB0));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x10, 0x20, 0x70), size / 32.0 + 0.5));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(size * 0.75));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

QImage exitDoor(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in a 32-unit square, so the same drawing serves the 32-pixel icon and
    // the 48-pixel GIF; pen widths grow with it.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawRect(QRectF(6, 2, 18, 28));
    QPainterPath door;
    // The left edge lies on the frame while the right edge is shorter at the top and reaches
    // lower, which makes the door look swung open.
    door.moveTo(6, 2);
    door.lineTo(18, 6);
    door.lineTo(18, 31);
    door.lineTo(6, 30);
    door.closeSubpath();
    p.setBrush(QColor(0xA8, 0x60, 0x20));
    p.drawPath(door);
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.drawEllipse(QPointF(15.5, 18), 1.3, 1.3);
    p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 16), QPointF(30, 16));
    p.drawLine(QPointF(26, 12), QPointF(30, 16));
    p.drawLine(QPointF(26, 20), QPointF(30, 16));
    return img;
}

// Painted from back to front, each layer covering the one before: sky, hills, table, ledger,
// abacus, sun, title. Moving a step changes what hides what. Positions are fractions of w and h.
QImage aboutScene(int w, int h)
{
    QImage img = canvas(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x5A, 0x8E, 0xD8));
    sky.setColorAt(0.6, QColor(0xC8, 0xE0, 0xF8));
    sky.setColorAt(1, QColor(0xF4, 0xEC, 0xD8));
    p.fillRect(img.rect(), sky);
    // Hills.
    QPainterPath hills;
    hills.moveTo(0, h * 0.7);
    hills.cubicTo(w * 0.25, h * 0.5, w * 0.45, h * 0.62, w * 0.6, h * 0.58);
    hills.cubicTo(w * 0.8, h * 0.52, w * 0.9, h * 0.6, w, h * 0.62);
    // The curve only gives the skyline; these two corners carry the shape down to the bottom edge
    // so that it fills as land.
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x6C, 0xA0, 0x50));
    // A ledger and an abacus on the table in front.
    p.fillRect(QRectF(0, h * 0.78, w, h * 0.22), QColor(0x8A, 0x5A, 0x2A));
    p.setPen(QPen(QColor(0x60, 0x50, 0x30), 1));
    p.setBrush(QColor(0xFF, 0xFB, 0xEA));
    p.drawRect(QRectF(w * 0.1, h * 0.66, w * 0.42, h * 0.2));
    p.setPen(QColor(0x90, 0xB0, 0xD8));
    for (int i = 1; i < 6; ++i)
        p.drawLine(QPointF(w * 0.12, h * (0.66 + 0.033 * i)), QPointF(w * 0.5, h * (0.66 + 0.033 * i)));
    // The abacus is drawn at 96 by 72 and then shrunk into this rectangle, about 64 by 50 for the
    // 212 by 180 scene. Its transparent background lets the table and hills show between the rods.
    p.drawImage(QRectF(w * 0.6, h * 0.6, w * 0.3, h * 0.28), abacus(96, 72));
    // Sun.
    QRadialGradient sun(QPointF(w * 0.82, h * 0.2), h * 0.12);
    sun.setColorAt(0, QColor(0xFF, 0xF8, 0xC0));
    // The outer colour has alpha 0, and the circle has the same radius as the gradient, so the sun
    // fades into the sky without a visible rim.
    sun.setColorAt(1, QColor(0xFF, 0xC0, 0x40, 0));
    p.setBrush(sun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.82, h * 0.2), h * 0.12, h * 0.12);
    p.setFont(cjk(int(h * 0.11)));
    // The pen must be set again: the sun left it at NoPen, and Qt draws text with the pen.
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawText(QRectF(0, h * 0.06, w * 0.7, h * 0.2), Qt::AlignCenter, QStringLiteral("手工帐"));
    return img;
}

QImage aquaBubble(int size)
{
    // The background is opaque grey because the result is saved as JPEG, which has no
    // transparency.
    QImage img = canvas(size, size, QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(size * 0.4, size * 0.35), size * 0.55);
    g.setColorAt(0, QColor(0xE0, 0xFF, 0xFF));
    g.setColorAt(0.5, QColor(0x40, 0xC8, 0xE8));
    g.setColorAt(1, QColor(0x08, 0x60, 0xA0));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    // The highlight fades to nothing at 0.45 of the height, just past the lower end of its ellipse
    // at 0.44, so no edge shows there.
    QLinearGradient shine(0, 0, 0, size * 0.45);
    shine.setColorAt(0, QColor(255, 255, 255, 200));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QRectF(size * 0.22, size * 0.08, size * 0.56, size * 0.36));
    return img;
}

QImage frameBar(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    // The longer side decides the direction: the shading runs across the bar and the marks are
    // spaced along it, so one function draws both the 427 by 12 and the 12 by 427 bar.
    const bool horizontal = w >= h;
    QLinearGradient g(0, 0, horizontal ? 0 : w, horizontal ? h : 0);
    g.setColorAt(0, QColor(0x70, 0x40, 0x10));
    g.setColorAt(0.45, QColor(0xE8, 0xC0, 0x70));
    g.setColorAt(1, QColor(0x70, 0x40, 0x10));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x50, 0x28, 0x00));
    // Marks start one step in from the end: a length of 427 gives 17 of them, at 24 to 408. A bar
    // shorter than 24 gets none.
    const int n = (horizontal ? w : h) / 24;
    for (int i = 1; i <= n; ++i) {
        const int at = i * 24;
        if (horizontal)
            p.drawLine(at, 2, at - 4, h - 3);
        else
            p.drawLine(2, at, w - 3, at - 4);
    }
    return img;
}

QImage sparkle(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    for (int i = 0; i < 8; ++i) {
        // Save and restore keep each rotation separate. Without them the angles would add up to 0,
        // 45, 135 and so on, and petals would land on each other.
        p.save();
        p.rotate(45.0 * i);
        QPainterPath petal;
        // Each petal is drawn pointing up (negative y) and reaches 0.46 of the size, which leaves
        // a small margin inside the half-width of 0.5.
        petal.moveTo(0, 0);
        petal.cubicTo(size * 0.12, -size * 0.12, size * 0.1, -size * 0.38, 0, -size * 0.46);
        petal.cubicTo(-size * 0.1, -size * 0.38, -size * 0.12, -size * 0.12, 0, 0);
        QLinearGradient g(0, 0, 0, -size * 0.46);
        g.setColorAt(0, QColor(0xFF, 0xE0, 0x40));
        g.setColorAt(1, i % 2 ? QColor(0xE0, 0x40, 0x60) : QColor(0xF0, 0x80, 0x20));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x90, 0x30, 0x20), 0.8));
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(QColor(0xFF, 0xF0, 0x90));
    p.drawEllipse(QPointF(0, 0), size * 0.08, size * 0.08);
    return img;
}

// Stockel's window icon: three cartons stacked in a store room.
QImage stockIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // Sets its own pen and brush on the shared painter and leaves it with no pen and the tape's
    // brush, so whatever is drawn after a carton must choose both again.
    auto carton = [&p](const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xE8, 0xB8, 0x70));
        g.setColorAt(1, QColor(0xB0, 0x78, 0x30));
        p.setPen(QPen(QColor(0x5A, 0x34, 0x08), 1));
        p.setBrush(g);
        p.drawRect(r);
        // Packing tape across the lid.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4, 0xE4, 0xB0));
        p.drawRect(QRectF(r.center().x() - 1.5, r.top() + 0.5, 3, r.height() - 1));
    };
    // The two lower cartons have their tops at 17.5, exactly where the upper one ends, and the
    // upper one is centred over the gap between them.
    carton(QRectF(2.5, 17.5, 13, 12));
    carton(QRectF(16.5, 17.5, 13, 12));
    carton(QRectF(9.5, 5.5, 13, 12));
    // A green tick: the stock is counted.
    p.setPen(QPen(QColor(0x10, 0x90, 0x30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Qt fills an open path as if it were closed; with the tape's brush still set, the tick would
    // become a filled triangle.
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(22, 8);
    tick.lineTo(25, 11);
    tick.lineTo(30, 3);
    p.drawPath(tick);
    return img;
}

bool saveQt(const QImage& img, const QString& path, const char* format)
{
    // The format is named by the caller rather than taken from the file suffix. The quality of 92
    // matters for the JPEG pictures.
    const bool ok = img.save(path, format, 92);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

}  // namespace

// Exit code 2 means the folder argument is missing, 1 that at least one picture failed, 0 that all
// were written.
int main(int argc, char* argv[])
{
    // Must exist before any picture is drawn, since Qt needs the application object for fonts and
    // text.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_pictures <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString ledrin = data.filePath(QStringLiteral("ledrin/ico"));
    const QString stockel = data.filePath(QStringLiteral("stockel/ico"));
    const QString root = data.filePath(QStringLiteral("root/ico"));
    // Creates missing parent folders too and accepts existing ones, so the tool also works on an
    // empty data folder.
    QDir().mkpath(ledrin);
    QDir().mkpath(stockel);
    QDir().mkpath(root);
    // Collected with &=, which does not short-circuit: after one failure the remaining pictures
    // are still attempted.
    bool ok = true;

    // Ledrin's main window and its windows.
    QList<GifFrame> coin;
    // Twelve frames of 0.1 s make one turn of the coin last 1.2 s.
    for (int k = 0; k < 12; ++k)
        coin.append({coinFrame(27, k, 12), 10});
    ok &= writeGif(ledrin + QStringLiteral("/pic.gif"), coin, true);
    ok &= saveQt(chinaIcon(32), ledrin + QStringLiteral("/china.ico"), "ICO");
    ok &= writeStillGif(ledrin + QStringLiteral("/006q2.gif"), abacus(40, 36));
    ok &= writeStillGif(ledrin + QStringLiteral("/143.gif"), notebook16());
    ok &= writeStillGif(ledrin + QStringLiteral("/166.gif"), fontSize16());
    ok &= writeStillGif(ledrin + QStringLiteral("/178.gif"), printer16());
    ok &= saveQt(pencil(32), ledrin + QStringLiteral("/BigPencil.ico"), "ICO");
    ok &= saveQt(question(32), ledrin + QStringLiteral("/Question3.ico"), "ICO");
    ok &= saveQt(exitDoor(32), ledrin + QStringLiteral("/bebox.ico"), "ICO");
    ok &= saveQt(aboutScene(212, 180).convertToFormat(QImage::Format_RGB32),
                 ledrin + QStringLiteral("/20040620103211879[1].jpg"), "JPEG");
    ok &= saveQt(aquaBubble(48).convertToFormat(QImage::Format_RGB32), ledrin + QStringLiteral("/aqua.jpg"), "JPEG");

    // Stockel's main window; its About box and item dialogs show Ledrin's pictures of the same
    // names.
    ok &= saveQt(stockIcon(32), stockel + QStringLiteral("/JPEG.ico"), "ICO");
    for (const QString& shared : {QStringLiteral("/006q2.gif"), QStringLiteral("/20040620103211879[1].jpg")}) {
        // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first. The
        // result of remove is ignored because on a first run there is nothing to delete. The loop
        // relies on Ledrin's pictures having been written above.
        QFile::remove(stockel + shared);
        ok &= QFile::copy(ledrin + shared, stockel + shared);
    }

    // The launcher's window at the install root.
    ok &= saveQt(frameBar(427, 12).convertToFormat(QImage::Format_RGB32), root + QStringLiteral("/left.bmp"), "BMP");
    ok &= saveQt(frameBar(12, 427).convertToFormat(QImage::Format_RGB32), root + QStringLiteral("/Right.bmp"), "BMP");
    ok &= writeStillGif(root + QStringLiteral("/098.gif"), exitDoor(48));
    ok &= writeStillGif(root + QStringLiteral("/gifxk058.gif"), sparkle(110));
    return ok ? 0 : 1;
}
