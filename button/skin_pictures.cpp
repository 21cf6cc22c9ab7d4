#include "button/skin_pictures.h"

#include <QColor>

#include <vector>

namespace plinthex {

namespace {

// The characteristic colours of one image set: the rows of the top and bottom edges inside the
// outer border, and the inner gradient from top to bottom.
struct SetColours {
    std::vector<QRgb> topRows;
    std::vector<QRgb> bottomRows;
    QRgb innerTop;
    QRgb innerBottom;
    // The side edges' own colours where the pictures are known to differ from the edge rows; 0 runs
    // them from the top edge's inner colour to the bottom edge's.
    QRgb sideTop;
    QRgb sideBottom;
};

struct SchemeColours {
    QRgb border;
    QRgb topBorder;  // the outer row along the top
    SetColours sets[ImageSetCount];
    std::vector<QRgb> pressedStops;  // gradient stops of whendown, top to bottom
    int pressedWidth;
    int pressedHeight;
};

constexpr QRgb DialogFace = 0xFFECE9D8;  // the face the rounded corners blend into

const SchemeColours& Scheme(int s)
{
    static const SchemeColours schemes[SchemeCount] = {
        {0xFF003C74, 0xFF255783,
         {{{0xFFCEE7FF, 0xFFCEE7FF}, {0xFF89ADE4, 0xFF6982EE}, 0xFFFCFCFB, 0xFFECEBE6, 0xFFBAD3F5, 0xFF89ADE4},
          {{0xFFEFE8D2, 0xFFFCD279}, {0xFFF8B230, 0xFFE59700}, 0xFFFCFCFB, 0xFFECEBE5, 0xFFEEDCAD, 0xFFF9B435},
          {{0xFFFFFFFF, 0xFFFEFEFE, 0xFFFFFFFF}, {0xFFE0DED4, 0xFFD6D0C5}, 0xFFFCFCFB, 0xFFECEBE5, 0, 0}},
         {0xFFE4E4DD, 0xFFE3E2DB}, 27, 29},
        {0xFF376206, 0xFF376206,
         {{{0xFFC2D18F, 0xFFB1CB80}, {0xFF90C154, 0xFFA8A766}, 0xFFFAF9E9, 0xFFFBFAE8, 0, 0},
          {{0xFFFCC595, 0xFFEDBE96}, {0xFFE3914F, 0xFFCF7225}, 0xFFF7F4E3, 0xFFF6F3E3, 0, 0},
          {{0xFFFFFFF6, 0xFFFFFFF5}, {0xFFECE1C9, 0xFFE3D1B8}, 0xFFFCFCFB, 0xFFECEBE5, 0, 0}},
         {0xFFEEE9D5, 0xFFEAE2CA, 0xFFEAE2CA, 0xFFF2ECD8}, 1, 13},
        {0xFF003C74, 0xFF003C74,
         {{{0xFFCEE7FF, 0xFFBCD4F6}, {0xFF89ADE4, 0xFF6982EE}, 0xFFFDFDFD, 0xFFCDCCDF, 0, 0},
          {{0xFFFCC595, 0xFFEDBE96}, {0xFFF8B330, 0xFFE59700}, 0xFFFDFDFD, 0xFFD6D7E7, 0, 0},
          {{0xFFFFFFFF, 0xFFFFFFFF}, {0xFFC6C5D7, 0xFFC6C5D7}, 0xFFFDFDFD, 0xFFCDCCDF, 0, 0}},
         {0xFFB3B2C5, 0xFFFFFFFF}, 1, 13},
    };
    return schemes[s];
}

QRgb Mix(QRgb a, QRgb b, double t)
{
    auto ch = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Colour at row y of h along stops spread evenly from top to bottom.
QRgb Along(const std::vector<QRgb>& stops, int y, int h)
{
    if (stops.size() == 1 || h <= 1)
        return stops.front();
    const double pos = static_cast<double>(y) / (h - 1) * static_cast<double>(stops.size() - 1);
    const auto k = static_cast<std::size_t>(pos);
    if (k + 1 >= stops.size())
        return stops.back();
    return Mix(stops[k], stops[k + 1], pos - static_cast<double>(k));
}

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

constexpr int SideHeight = 22;
constexpr int InnerHeight = 22;

PictureSet Build(int s, int i)
{
    const SchemeColours& sc = Scheme(s);
    const SetColours& c = sc.sets[i];
    PictureSet p;

    const int topH = 1 + static_cast<int>(c.topRows.size());
    QImage up = Blank(1, topH);
    up.setPixel(0, 0, sc.topBorder);
    for (int y = 1; y < topH; ++y)
        up.setPixel(0, y, c.topRows[static_cast<std::size_t>(y - 1)]);

    const int bottomH = 1 + static_cast<int>(c.bottomRows.size());
    QImage down = Blank(1, bottomH);
    for (int y = 0; y + 1 < bottomH; ++y)
        down.setPixel(0, y, c.bottomRows[static_cast<std::size_t>(y)]);
    down.setPixel(0, bottomH - 1, sc.border);

    QImage inner = Blank(1, InnerHeight);
    for (int y = 0; y < InnerHeight; ++y)
        inner.setPixel(0, y, Along({c.innerTop, c.innerBottom}, y, InnerHeight));

    // Side edges run from the top edge's inner colour to the bottom edge's, softened into the face.
    const QRgb sideTop = c.sideTop ? c.sideTop : Mix(c.topRows.front(), c.topRows.back(), 0.5);
    const QRgb sideBottom = c.sideBottom ? c.sideBottom : c.bottomRows.front();
    QImage left = Blank(3, SideHeight);
    QImage right = Blank(3, SideHeight);
    for (int y = 0; y < SideHeight; ++y) {
        const QRgb edge = Along({sideTop, sideBottom}, y, SideHeight);
        const QRgb soft = Mix(edge, inner.pixel(0, y * InnerHeight / SideHeight), 0.5);
        left.setPixel(0, y, sc.border);
        left.setPixel(1, y, edge);
        left.setPixel(2, y, soft);
        right.setPixel(0, y, soft);
        right.setPixel(1, y, edge);
        right.setPixel(2, y, sc.border);
    }

    // Corners blend the border into the edges and round off into the face around the button.
    auto corner = [&](bool top, bool leftSide) {
        QImage img = Blank(3, 3);
        const QRgb rowBorder = top ? sc.topBorder : sc.border;
        const QRgb edgeRow = top ? c.topRows.front() : c.bottomRows.back();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const int fromSide = leftSide ? x : 2 - x;    // 0 at the outer column
                const int fromEdge = top ? y : 2 - y;         // 0 at the outer row
                QRgb px;
                if (fromSide == 0 && fromEdge == 0)
                    px = Mix(rowBorder, DialogFace, 0.6);
                else if (fromEdge == 0)
                    px = rowBorder;
                else if (fromSide == 0)
                    px = sc.border;
                else if (fromSide == 1 && fromEdge == 1)
                    px = Mix(sc.border, edgeRow, 0.5);
                else
                    px = Mix(edgeRow, top ? sideTop : sideBottom, 0.5);
                img.setPixel(x, y, px);
            }
        }
        return img;
    };

    p[static_cast<int>(Piece::Up)] = up;
    p[static_cast<int>(Piece::Down)] = down;
    p[static_cast<int>(Piece::Left)] = left;
    p[static_cast<int>(Piece::Right)] = right;
    p[static_cast<int>(Piece::TopLeft)] = corner(true, true);
    p[static_cast<int>(Piece::TopRight)] = corner(true, false);
    p[static_cast<int>(Piece::BottomLeft)] = corner(false, true);
    p[static_cast<int>(Piece::BottomRight)] = corner(false, false);
    p[static_cast<int>(Piece::Inner)] = inner;
    return p;
}

struct Templates {
    PictureSet sets[SchemeCount][ImageSetCount];
    QImage pressed[SchemeCount];
    Templates()
    {
        for (int s = 0; s < SchemeCount; ++s) {
            for (int i = 0; i < ImageSetCount; ++i)
                sets[s][i] = Build(s, i);
            const SchemeColours& sc = Scheme(s);
            QImage img = Blank(sc.pressedWidth, sc.pressedHeight);
            for (int y = 0; y < sc.pressedHeight; ++y) {
                const QRgb row = Along(sc.pressedStops, y, sc.pressedHeight);
                for (int x = 0; x < sc.pressedWidth; ++x)
                    img.setPixel(x, y, row);
            }
            pressed[s] = img;
        }
    }
};

const Templates& All()
{
    static const Templates t;
    return t;
}

}  // namespace

const PictureSet& TemplatePictures(int scheme, int imageSet)
{
    return All().sets[scheme][imageSet];
}

const QImage& PressedInnerPicture(int scheme)
{
    return All().pressed[scheme];
}

}  // namespace plinthex
