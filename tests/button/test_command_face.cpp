// The button's drawn faces and its lay-out of caption and icon, in pixels and twips.
#include "button/command.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using plinthex::command;

namespace {

// grab() runs the control's own painting into a pixmap, even for a control that was not shown, and
// delivers a postponed resize first. The fixed format drops the alpha channel, so single pixels
// and whole images from two calls compare by colour alone.
QImage Face(command& b)
{
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A 100 x 40 pixel button without caption in an active window.
struct ShownButton {
    // The window has to be declared before b, because b's initialiser takes its address. As the
    // parent it also deletes b, so nothing here does.
    QWidget window;
    command* b = new command(&window);
    ShownButton()
    {
        b->setGeometry(0, 0, 100, 40);
        b->SetCaption(QString());
        window.show();
        // Keyboard focus takes effect only in an active window, so the cases that look at focus
        // would otherwise depend on how fast the window comes up.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// The size is in pixels, while the lay-out checks read twips at 15 to the pixel: a 40 x 20 picture
// counts there as 600 x 300.
QImage Picture(int wPx, int hPx, QColor colour)
{
    QImage img(wPx, hPx, QImage::Format_RGB32);
    // A new QImage of a given size has undefined content until it is filled.
    img.fill(colour);
    return img;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row of that partner's table, on a fresh control each time.
class TestCommandFace : public QObject {
    Q_OBJECT
private slots:
    // The disabled face of a 40 x 20 pixel control (600 x 300 twips), pixel by pixel at its rim.
    void disabledFace_data()
    {
        // The column names and types have to match the QFETCH lines of the test, which look the
        // values up by name at run time.
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");
        // Each rounded corner takes six pixels: outer at the tip, edge on its two neighbours along
        // the rim, core on the diagonal, and inner on the two pixels beside core. The other three
        // corners mirror the first.
        const QColor back(245, 244, 234), line(201, 199, 186), outer(236, 233, 216), edge(216, 213, 199),
            inner(234, 233, 222), core(216, 214, 202);
        const int w = 40, h = 20;
        QTest::newRow("background") << QPoint(5, 6) << back;
        QTest::newRow("top line") << QPoint(20, 0) << line;
        QTest::newRow("top line start") << QPoint(3, 0) << line;
        // With w = 40 this is x = 37, the last pixel of row 0 before the upper right corner group
        // at 38 and 39, and it is expected in the line's colour.
        QTest::newRow("top line end left out") << QPoint(w - 3, 0) << line;
        QTest::newRow("bottom line") << QPoint(20, h - 1) << line;
        QTest::newRow("left line") << QPoint(0, 10) << line;
        QTest::newRow("right line") << QPoint(w - 1, 10) << line;
        QTest::newRow("corner 0,0") << QPoint(0, 0) << outer;
        QTest::newRow("corner w,h") << QPoint(w - 1, h - 1) << outer;
        QTest::newRow("corner 0,h") << QPoint(0, h - 1) << outer;
        QTest::newRow("corner w,0") << QPoint(w - 1, 0) << outer;
        QTest::newRow("ul 0,1") << QPoint(0, 1) << edge;
        QTest::newRow("ul 1,0") << QPoint(1, 0) << edge;
        QTest::newRow("ul 1,2") << QPoint(1, 2) << inner;
        QTest::newRow("ul 2,1") << QPoint(2, 1) << inner;
        QTest::newRow("ul 1,1") << QPoint(1, 1) << core;
        QTest::newRow("ll 0,h-2") << QPoint(0, h - 2) << edge;
        QTest::newRow("ll 1,h-1") << QPoint(1, h - 1) << edge;
        QTest::newRow("ll 1,h-3") << QPoint(1, h - 3) << inner;
        QTest::newRow("ll 2,h-2") << QPoint(2, h - 2) << inner;
        QTest::newRow("ll 1,h-2") << QPoint(1, h - 2) << core;
        QTest::newRow("ur w-1,1") << QPoint(w - 1, 1) << edge;
        QTest::newRow("ur w-2,0") << QPoint(w - 2, 0) << edge;
        QTest::newRow("ur w-2,2") << QPoint(w - 2, 2) << inner;
        QTest::newRow("ur w-3,1") << QPoint(w - 3, 1) << inner;
        QTest::newRow("ur w-2,1") << QPoint(w - 2, 1) << core;
        QTest::newRow("lr w-1,h-2") << QPoint(w - 1, h - 2) << edge;
        QTest::newRow("lr w-2,h-1") << QPoint(w - 2, h - 1) << edge;
        QTest::newRow("lr w-2,h-3") << QPoint(w - 2, h - 3) << inner;
        QTest::newRow("lr w-3,h-2") << QPoint(w - 3, h - 2) << inner;
        QTest::newRow("lr w-2,h-2") << QPoint(w - 2, h - 2) << core;
    }
    void disabledFace()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        command b;
        b.resize(40, 20);
        // The default caption is not empty, so it is cleared to keep text off the sampled pixels.
        b.SetCaption(QString());
        b.SetEnabled(false);
        QCOMPARE(QColor(Face(b).pixel(pixel)), colour);
    }

    // The text is made of solid blocks, so the middle pixel row crosses areas filled with the full
    // caption colour and not just blended glyph edges. One exact match is enough, and the scan
    // stops there.
    void disabledCaptionIsGrey()
    {
        command b;
        b.SetCaption(QStringLiteral("■■■■"));
        b.SetEnabled(false);
        const QImage img = Face(b);
        bool grey = false;
        for (int x = 0; x < img.width() && !grey; ++x)
            grey = QColor(img.pixel(x, img.height() / 2)) == QColor(161, 161, 146);
        QVERIFY(grey);
    }

    // The normal face at rest: border, top edge and the inner gradient of each scheme.
    void normalFace_data()
    {
        // The edges are three pixels thick, so on a 48 pixel high control the inner gradient runs
        // from y = 3 to y = 48 - 3 - 1 = 44. Those two rows give innerTop and innerBottom.
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("leftBorder");
        QTest::addColumn<QColor>("topBorder");
        QTest::addColumn<QColor>("innerTop");
        QTest::addColumn<QColor>("innerBottom");
        QTest::newRow("天蓝色") << 0 << QColor(0x003C74) << QColor(0x255783) << QColor(0xFCFCFB) << QColor(0xECEBE5);
        QTest::newRow("橄榄绿") << 1 << QColor(0x376206) << QColor(0x376206) << QColor(0xFCFCFB) << QColor(0xECEBE5);
        QTest::newRow("银色") << 2 << QColor(0x003C74) << QColor(0x003C74) << QColor(0xFDFDFD) << QColor(0xCDCCDF);
    }
    void normalFace()
    {
        QFETCH(int, scheme);
        QFETCH(QColor, leftBorder);
        QFETCH(QColor, topBorder);
        QFETCH(QColor, innerTop);
        QFETCH(QColor, innerBottom);
        command b;
        b.resize(100, 48);
        b.SetCaption(QString());
        // The control is neither focused nor under the pointer, so this shows the resting look of
        // the scheme.
        b.SetFengGe(scheme);
        const QImage img = Face(b);
        QCOMPARE(QColor(img.pixel(0, 24)), leftBorder);
        QCOMPARE(QColor(img.pixel(50, 0)), topBorder);
        QCOMPARE(QColor(img.pixel(50, 3)), innerTop);
        QCOMPARE(QColor(img.pixel(50, 44)), innerBottom);
    }

    // Every scheme in every state, reached as a user reaches it: a few pixels that tell the
    // pictures apart (the bottom edge's inner rows, the inner gradient's ends, the top border).
    void faceOfEachSchemeAndState_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<QColor>>("pixels");  // bottom edge row 1, row 2, inner top, inner bottom, top border
        struct Look {
            const char* state;
            QRgb bottom1, bottom2, innerTop, innerBottom;
        };
        // The top border depends on the scheme alone, so it is kept outside the per-state table
        // and is expected unchanged in normal, hover, focus and pressed.
        const QRgb topBorder[3] = {0x255783, 0x376206, 0x003C74};
        const QList<Look> looks[3] = {
            {{"normal", 0xE0DED4, 0xD6D0C5, 0xFCFCFB, 0xECEBE5},
             {"hover", 0xF8B230, 0xE59700, 0xFCFCFB, 0xECEBE5},
             {"focus", 0x89ADE4, 0x6982EE, 0xFCFCFB, 0xECEBE6},
             {"pressed", 0xE0DED4, 0xD6D0C5, 0xE4E4DD, 0xE3E2DB}},
            {{"normal", 0xECE1C9, 0xE3D1B8, 0xFCFCFB, 0xECEBE5},
             {"hover", 0xE3914F, 0xCF7225, 0xF7F4E3, 0xF6F3E3},
             {"focus", 0x90C154, 0xA8A766, 0xFAF9E9, 0xFBFAE8},
             {"pressed", 0xECE1C9, 0xE3D1B8, 0xEEE9D5, 0xF2ECD8}},
            {{"normal", 0xC6C5D7, 0xC6C5D7, 0xFDFDFD, 0xCDCCDF},
             {"hover", 0xF8B330, 0xE59700, 0xFDFDFD, 0xD6D7E7},
             {"focus", 0x89ADE4, 0x6982EE, 0xFDFDFD, 0xCDCCDF},
             {"pressed", 0xC6C5D7, 0xC6C5D7, 0xB3B2C5, 0xFFFFFF}},
        };
        // Three schemes with four looks and one disabled row each give 15 rows. The order of the
        // colours in the list must stay the order in which the test samples them.
        for (int scheme = 0; scheme < 3; ++scheme) {
            for (const Look& l : looks[scheme])
                QTest::addRow("%d %s", scheme, l.state)
                    << scheme << QString::fromLatin1(l.state)
                    << QList<QColor>{QColor(l.bottom1), QColor(l.bottom2), QColor(l.innerTop), QColor(l.innerBottom),
                                     QColor(topBorder[scheme])};
            // The disabled face is the same for every scheme: its own background and rim.
            const QColor back(245, 244, 234), rim(201, 199, 186);
            // At (50, 0) the rim is seen. The other four points lie inside it, where the disabled
            // face has one flat background instead of edges and a gradient.
            QTest::addRow("%d disabled", scheme) << scheme << QStringLiteral("disabled")
                                                 << QList<QColor>{back, back, back, back, rim};
        }
    }
    void faceOfEachSchemeAndState()
    {
        QFETCH(int, scheme);
        QFETCH(QString, state);
        QFETCH(QList<QColor>, pixels);
        ShownButton shown;
        command* b = shown.b;
        b->resize(100, 48);  // edges and inner picture three pixels apart
        b->SetFengGe(scheme);
        b->SetXuXianKuang(1);  // no focus lines over the inner picture
        // This widget lives on the stack and is declared after shown, so it is destroyed first and
        // takes itself off the window's child list. The window therefore does not try to delete
        // it.
        QWidget other(&shown.window);
        other.setFocusPolicy(Qt::StrongFocus);
        other.setGeometry(0, 60, 20, 20);
        other.show();
        // Focus is parked here so that the button starts without it. Otherwise the normal row
        // could show the focus look. That row takes none of the branches below.
        other.setFocus();
        const QPoint centre(50, 24);
        if (state == QLatin1String("hover"))
            QTest::mouseMove(b, centre);
        else if (state == QLatin1String("focus"))
            b->setFocus();
        else if (state == QLatin1String("pressed"))
            QTest::mousePress(b, Qt::LeftButton, {}, centre);
        else if (state == QLatin1String("disabled"))
            b->SetEnabled(false);
        // The picture has to be taken before the release, which ends the pressed look.
        const QImage img = Face(*b);
        // The bottom edge covers y = 45 to 47 on this 48 pixel high face. Rows 45 and 46 are its
        // two inner rows, and 47 is the border.
        const QList<QColor> seen{QColor(img.pixel(50, 45)), QColor(img.pixel(50, 46)), QColor(img.pixel(50, 3)),
                                 QColor(img.pixel(50, 44)), QColor(img.pixel(50, 0))};
        // Button and pointer are put back before the comparison, because a failing QCOMPARE
        // returns at once and would hand a held mouse button to the next row.
        if (state == QLatin1String("pressed"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, centre);
        QTest::mouseMove(&shown.window, QPoint(90, 90));  // the pointer leaves for the next case
        QCOMPARE(seen, pixels);
    }

    // The side edges of scheme 0 in its focus and hover looks, top to bottom, beside the border.
    void sideEdges_data()
    {
        // The number is the image set given to changeit: 0 is the focus look and 1 the hover look.
        // Set 2, used at rest and while pressed, is not covered here.
        QTest::addColumn<int>("set");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("focus") << 0 << QColor(0xBAD3F5) << QColor(0x89ADE4);
        QTest::newRow("hover") << 1 << QColor(0xEEDCAD) << QColor(0xF9B435);
    }
    void sideEdges()
    {
        QFETCH(int, set);
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        command b;
        b.resize(100, 48);
        b.SetCaption(QString());
        b.SetLanSeKuang(1);  // else a repaint takes an unfocused control back from the focus look
        b.changeit(set);
        const QImage img = Face(b);
        // The border is at x = 0 and x = 99, so the side edges are sampled one pixel further in,
        // at 1 and 98. Both sides share the same colours.
        QCOMPARE(QColor(img.pixel(1, 3)), top);
        QCOMPARE(QColor(img.pixel(1, 44)), bottom);
        QCOMPARE(QColor(img.pixel(98, 3)), top);
    }

    // A number outside the schemes is stored and read back as given, and only the drawing falls
    // back. The faces are compared as whole images, so a single differing pixel fails.
    void styleOutsideTheSchemesDrawsSchemeZero()
    {
        command zero, odd;
        for (command* b : {&zero, &odd}) {
            b->resize(100, 30);
            b->SetCaption(QStringLiteral("确定"));
        }
        // A valid scheme is set first to show that 7 falls back to scheme 0 and does not keep the
        // colours of the last valid one.
        odd.SetFengGe(1);
        odd.SetFengGe(7);
        QCOMPARE(odd.FengGe(), 7);
        QCOMPARE(Face(odd), Face(zero));
        odd.SetTu(-3);
        // The picture is really set, so IconShown() is false because of the Tu value and not for
        // want of an icon.
        odd.SetIcon(Picture(10, 10, Qt::red));
        QCOMPARE(odd.Tu(), -3);
        QVERIFY(!odd.IconShown());
        QCOMPARE(Face(odd), Face(zero));
    }

    // Set 2 is also the resting set, so ShownImageSet() alone cannot tell a press. The inner
    // gradient and InnerShowsPressedPicture() do.
    void pressedInnerPicture()
    {
        ShownButton shown;
        command* b = shown.b;
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 20));
        QCOMPARE(b->ShownImageSet(), 2);
        QCOMPARE(QColor(Face(*b).pixel(50, 4)), QColor(0xE4E4DD));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 20));
        QVERIFY(!b->InnerShowsPressedPicture());
    }

    // The pattern counts from the start of each line. On the top line x = 3 is offset 0 and takes
    // the text colour, x = 4 is white, x = 5 is text again. The right line is at x = 100 - 4 = 96
    // and the bottom one at y = 40 - 4 = 36.
    void focusLinesAreDotted()
    {
        ShownButton shown;
        command* b = shown.b;
        b->setFocus();
        QVERIFY(b->FocusLinesShown());
        const QImage img = Face(*b);
        const QColor text = b->palette().color(QPalette::Text);
        // Lup at pixel row 3 from x = 3: dots on even offsets, white between.
        QCOMPARE(QColor(img.pixel(3, 3)), text);
        QCOMPARE(QColor(img.pixel(4, 3)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(5, 3)), text);
        // Lright at x = w - 4, Ldown at y = h - 4.
        QCOMPARE(QColor(img.pixel(96, 4)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(96, 5)), text);
        QCOMPARE(QColor(img.pixel(4, 36)), QColor(Qt::white));
    }

    // The smallest side is 135 twips, or 9 pixels, and each side is held to it on its own. For 100
    // x 50 twips the test asks for 7 x 3 pixels and gets 9 x 9.
    void minimumSize_data()
    {
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QSize>("result");
        QTest::newRow("small") << QSize(100, 50) << QSize(135, 135);
        QTest::newRow("at minimum") << QSize(135, 135) << QSize(135, 135);
        QTest::newRow("only height") << QSize(2355, 60) << QSize(2355, 135);
    }
    void minimumSize()
    {
        QFETCH(QSize, twips);
        QFETCH(QSize, result);
        QWidget window;
        auto* b = new command(&window);
        b->resize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0));
        // Qt postpones the resize event of a hidden widget until it is shown, so the first check
        // follows show(). The second resize covers a control that is already visible.
        window.show();
        QCOMPARE(b->size() * 15, result);
        b->resize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0));
        QCOMPARE(b->size() * 15, result);
    }

    // The 300 twips of the picture plus 60 above and below need 420, so the height grows from 27
    // to 28 pixels. The width has room to spare and stays.
    void centredPictureGrowsTheControl()
    {
        command b;  // 2355 x 405 twips
        b.SetIcon(Picture(40, 20, Qt::red));  // 600 x 300 twips
        b.SetTu(3);
        QCOMPARE(b.width() * 15, 2355);
        QCOMPARE(b.height() * 15, 420);
        QCOMPARE(b.IconGeometry(), QRect((2355 - 600) / 2, (420 - 300) / 2, 600, 300));
    }

    // One button goes through the Tu values in turn, so each lay-out must be worked out afresh and
    // not build on the one before. Geometries are copies in twips and are read again after each
    // change.
    void layouts()
    {
        command b;
        b.resize(157, 60);  // 2355 x 900 twips
        b.SetCaption(QStringLiteral("确定"));
        b.SetIcon(Picture(20, 10, Qt::blue));  // 300 x 150 twips
        const int W = 2355, H = 900;

        b.SetTu(1);
        QRect icon = b.IconGeometry();
        QRect cap = b.CaptionGeometry();
        QCOMPARE(icon.size(), QSize(240, 240));
        // The 15 twip gap is not part of the centred width. With a caption 600 wide the icon
        // starts at (2355 - 840) / 2 = 757 and the caption at 757 + 255 = 1012.
        QCOMPARE(icon.left(), (W - (240 + cap.width())) / 2);
        QCOMPARE(cap.left(), icon.left() + 240 + 15);
        QCOMPARE(cap.top(), (H - cap.height()) / 2);

        b.SetTu(2);
        icon = b.IconGeometry();
        cap = b.CaptionGeometry();
        QCOMPARE(icon.size(), QSize(480, 480));
        QCOMPARE(cap.width(), W - 120);
        QCOMPARE(icon.left(), (W - 480) / 2);
        // Icon and caption are centred as one block, without a gap. With a caption 200 high the
        // icon starts at (900 - 680) / 2 = 110 and the caption at 590.
        QCOMPARE(icon.top(), (H - cap.height() - 480) / 2);
        QCOMPARE(cap.top(), icon.top() + 480);

        b.SetTu(4);
        // The picture is stretched to the face less 60 twips on each side, here 2235 x 780,
        // whatever its own proportions.
        QCOMPARE(b.IconGeometry(), QRect(60, 60, W - 120, H - 120));

        b.SetTu(5);
        icon = b.IconGeometry();
        cap = b.CaptionGeometry();
        // Tu 5 and 6 repeat the arrangements of 1 and 2 with the picture in its own size, 20 x 10
        // pixels, instead of a fixed square.
        QCOMPARE(icon.size(), QSize(300, 150));
        QCOMPARE(cap.left(), icon.left() + 300 + 15);
        QCOMPARE(icon.top(), (H - 150) / 2);

        b.SetTu(6);
        icon = b.IconGeometry();
        cap = b.CaptionGeometry();
        QCOMPARE(icon.size(), QSize(300, 150));
        QCOMPARE(cap.top(), icon.top() + 150);

        b.SetTu(0);
        cap = b.CaptionGeometry();
        // The picture is still set but takes no room, so the caption gets the full width between
        // the margins.
        QVERIFY(!b.IconShown());
        QCOMPARE(cap.width(), W - 120);
        QCOMPARE(cap.left(), 60);
        QCOMPARE(cap.top(), (H - cap.height()) / 2);
    }

    // Centring a text block taller than the face would give a negative top: 900 twips on a 405
    // face would start at -247. The control's height is read after the caption is set, so a
    // changed height is taken into account.
    void longWrappedCaptionStaysOnTheFace()
    {
        command b;  // 27 pixels high
        b.SetCaption(QString(60, QChar(0x786E)));
        const QRect cap = b.CaptionGeometry();
        QVERIFY(cap.top() >= 0);
        QVERIFY(cap.bottom() <= b.height() * 15);
    }

    // The spy counts from its creation, so the figures add up: caption, Tu and icon each raise one
    // Resize, and the font size leaves the count at 3.
    void relayoutRaisesResize()
    {
        command b;
        QSignalSpy resized(&b, &command::Resize);
        b.SetCaption(QStringLiteral("系统信息"));
        QCOMPARE(resized.count(), 1);
        b.SetTu(1);
        QCOMPARE(resized.count(), 2);
        b.SetIcon(Picture(4, 4, Qt::red));
        QCOMPARE(resized.count(), 3);
        b.SetFontSize(20);
        QCOMPARE(resized.count(), 3);
    }
};

// The macro supplies main() with the QApplication that widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCommandFace)
#include "test_command_face.moc"
