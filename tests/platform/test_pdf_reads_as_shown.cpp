// Filed PDF files read as the text they show, whichever Chinese faces draw it: the rewriting of
// QPdfWriter's ToUnicode maps (checked against hand-built files), the readings a face gives its
// shared glyphs, and every PDF of a print-out (stand-in, printer's job, refused job) drawn where
// Noto CJK, whose glyphs several characters share, is the only Chinese face.
#include "../support/pdf_text.h"
#include "../support/test_files.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/glyph_readings.h"
#include "platform/pdf_to_unicode.h"
#include "platform/print_queue.h"
#include "platform/printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace platform;

namespace {

// Where Debian's fonts-noto-cjk puts its faces.
const char* const NotoFolder = "/usr/share/fonts/opentype/noto";
bool notoOnly = false;  // the test runs with Noto CJK as its only faces

// A PDF file as QPdfWriter lays it out, built here from its objects' bodies (object N is
// objects[N - 1]): each object, then the cross-reference table of their offsets, the trailer and
// startxref.
QByteArray AssemblePdf(const QList<QByteArray>& objects, const QByteArray& trailerExtra = QByteArray())
{
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "endobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(objects.size() + 1) + "\n/Root 1 0 R\n" + trailerExtra + ">>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A ToUnicode map as QPdfWriter writes it, around its bfrange and bfchar entries.
QByteArray CMap(const QByteArray& entries)
{
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
        + entries + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray Stream(const QByteArray& data, const QByteArray& extraKeys = QByteArray())
{
    return "<< /Length " + QByteArray::number(data.size()) + extraKeys + " >>\nstream\n" + data + "\nendstream\n";
}

QByteArray Type0(const QByteArray& name, int descendant, int toUnicode)
{
    return "<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + name + "\n/Encoding /Identity-H\n/DescendantFonts ["
        + QByteArray::number(descendant) + " 0 R]\n/ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>\n";
}

// One font in Noto's way (radicals for ideographs) and its map, whose object is given whole.
QList<QByteArray> OneFont(const QByteArray& map)
{
    return {
        "<< /Type /Catalog /Pages 2 0 R >>\n",
        "<< /Type /Pages /Kids [] /Count 0 >>\n",
        Type0("NotoSerifCJKsc-Regular", 4, 5),
        "<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /NotoSerifCJKsc-Regular\n/CIDToGIDMap /Identity\n/W [0 [1000 ]\n]\n>>\n",
        map,
    };
}

// The font above with a second one after it in the file, whose offsets move when the first map
// grows.
QList<QByteArray> TwoFonts(const QByteArray& notoEntries)
{
    return OneFont(Stream(CMap(notoEntries)))
        + QList<QByteArray>{Type0("WenQuanYiZenHei", 4, 7),
                            Stream(CMap("1 beginbfrange\n<0001> <0002> [<6708> <2F49> ]\nendbfrange\n"))};
}

const QByteArray NotoEntries = "4 beginbfrange\n"
                               "<0000> <0000> <0000>\n"
                               "<0001> <0003> [<94F6> <2F8F> <5B58> ]\n"
                               "<0004> <0004> <2F49>\n"
                               "<0010> <0019> <2F00>\n"
                               "endbfrange\n"
                               "2 beginbfchar\n"
                               "<001A> <2EA0>\n"
                               "<001B> <D840DC00>\n"
                               "endbfchar\n";

// The radicals of the fixture and the ideographs they are drawn as, for the font the fixture names
// first; every other font reads as it is.
QHash<char16_t, char16_t> FixtureReadings(const QByteArray& font, const QList<char16_t>& read)
{
    static const QHash<char16_t, char16_t> ideographs = {
        {0x2F8F, 0x884C}, {0x2F49, 0x6708}, {0x2EA0, 0x6C11}, {0x2F00, 0x4E00}, {0x2F01, 0x4E28}, {0x2F02, 0x4E36},
        {0x2F03, 0x4E3F}, {0x2F04, 0x4E59}, {0x2F05, 0x4E85}, {0x2F06, 0x4E8C}, {0x2F07, 0x4EA0}, {0x2F08, 0x4EBA},
        {0x2F09, 0x513F}};
    QHash<char16_t, char16_t> out;
    if (font == "NotoSerifCJKsc-Regular")
        for (char16_t c : read)
            if (ideographs.contains(c))
                out.insert(c, ideographs.value(c));
    return out;
}

// A page of one label a line, in one face.
std::unique_ptr<QWidget> PageOf(const QStringList& lines, const QString& family)
{
    auto page = std::make_unique<QWidget>();
    page->setWindowTitle(QStringLiteral("第1页"));
    page->resize(400, 30 * int(lines.size()) + 20);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines.at(i), page.get());
        label->setFont(QFont(family, 12));
        label->setGeometry(10, 10 + 30 * int(i), 380, 26);
    }
    return page;
}

QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// What a bookkeeper searches a filed PDF for, among them characters Noto CJK gives a radical's
// glyph (月 日 金 方 用 行 户 民 车 见 贝) or an extension character's (胶 in Noto Sans).
const QStringList Searched = {QStringLiteral("银行存款"), QStringLiteral("现金"),     QStringLiteral("财务费用"),
                              QStringLiteral("11月01日"), QStringLiteral("金方用行"), QStringLiteral("银行账户"),
                              QStringLiteral("人民币"),   QStringLiteral("车费"),     QStringLiteral("胶带见贝")};

}  // namespace

class TestPdfReadsAsShown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstallFontSubstitutions();
        if (notoOnly) {
            // The fault is there to mend: 宋体 is Noto Serif CJK SC, and Qt on its own writes the
            // month as the radical.
            QCOMPARE(QFontInfo(QFont(QStringLiteral("宋体"), 12)).family(), QStringLiteral("Noto Serif CJK SC"));
            QTemporaryDir dir;
            QFile file(dir.filePath(QStringLiteral("raw.pdf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            {
                QPdfWriter writer(&file);
                QPainter painter(&writer);
                painter.setFont(QFont(QStringLiteral("宋体"), 12));
                painter.drawText(100, 300, QStringLiteral("11月"));
            }
            file.close();
            QCOMPARE(Squeezed(testfiles::PdfText(file.fileName())), QStringLiteral("11⽉"));
        }
    }

    // Destinations are rewritten in place; a counting range holding one becomes the list of its
    // characters, and the stream's length, the offsets after it and startxref move with it.
    void mapsAreRewrittenAndOffsetsFollow()
    {
        QByteArray pdf = AssemblePdf(TwoFonts(NotoEntries));
        QMap<QByteArray, QList<char16_t>> asked;
        const ReadingsOf readings = [&](const QByteArray& font, const QList<char16_t>& read) {
            asked[font] += read;
            return FixtureReadings(font, read);
        };
        QVERIFY(RewriteToUnicode(pdf, readings));
        const QByteArray expected = AssemblePdf(TwoFonts("4 beginbfrange\n"
                                                         "<0000> <0000> <0000>\n"
                                                         "<0001> <0003> [<94F6> <884C> <5B58> ]\n"
                                                         "<0004> <0004> <6708>\n"
                                                         "<0010> <0019> [<4E00> <4E28> <4E36> <4E3F> <4E59> <4E85> "
                                                         "<4E8C> <4EA0> <4EBA> <513F> ]\n"
                                                         "endbfrange\n"
                                                         "2 beginbfchar\n"
                                                         "<001A> <6C11>\n"
                                                         "<001B> <D840DC00>\n"
                                                         "endbfchar\n"));
        QCOMPARE(pdf, expected);
        // Each font is asked once, with every character its map reads (the pair of a character
        // beyond U+FFFF is left as it is).
        QList<char16_t> noto = asked.value("NotoSerifCJKsc-Regular");
        std::sort(noto.begin(), noto.end());
        QCOMPARE(noto, (QList<char16_t>{0x0000, 0x2EA0, 0x2F00, 0x2F01, 0x2F02, 0x2F03, 0x2F04, 0x2F05, 0x2F06, 0x2F07, 0x2F08,
                                        0x2F09, 0x2F49, 0x2F8F, 0x5B58, 0x94F6}));
        QCOMPARE(asked.value("WenQuanYiZenHei"), (QList<char16_t>{0x6708, 0x2F49}));
        QCOMPARE(asked.size(), 2);

        // Without a counting range nothing moves: the same bytes but the digits rewritten.
        const QByteArray inPlace = "1 beginbfrange\n<0001> <0002> [<2F8F> <2F49> ]\nendbfrange\n";
        pdf = AssemblePdf(TwoFonts(inPlace));
        const QByteArray before = pdf;
        QVERIFY(RewriteToUnicode(pdf, FixtureReadings));
        QCOMPARE(pdf, AssemblePdf(TwoFonts("1 beginbfrange\n<0001> <0002> [<884C> <6708> ]\nendbfrange\n")));
        QCOMPARE(pdf.size(), before.size());
        // A reading that changes nothing leaves the file as it is.
        pdf = before;
        QVERIFY(!RewriteToUnicode(pdf, [](const QByteArray&, const QList<char16_t>&) { return QHash<char16_t, char16_t>(); }));
        QCOMPARE(pdf, before);
    }

    // A file or a map of another form than QPdfWriter's is left exactly as it is, even where a
    // reading would change it.
    void otherFormsAreLeftAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        const QByteArray map = CMap(NotoEntries);
        QTest::newRow("compressed map") << AssemblePdf(OneFont(Stream(map, " /Filter /FlateDecode")));
        QTest::newRow("incremental update") << AssemblePdf(OneFont(Stream(map)), "/Prev 9\n");
        QTest::newRow("range whose last byte would carry")
            << AssemblePdf(OneFont(Stream(CMap("1 beginbfrange\n<0010> <0019> <2FFA>\nendbfrange\n"))));
        QTest::newRow("hex string with a space")
            << AssemblePdf(OneFont(Stream(CMap("1 beginbfchar\n<0001> <2F 49>\nendbfchar\n"))));
        QTest::newRow("unfinished section") << AssemblePdf(OneFont(Stream("1 beginbfchar\n<0001> <2F49>\n")));
        QTest::newRow("length not ending at endstream")
            << AssemblePdf(OneFont("<< /Length " + QByteArray::number(map.size() - 10) + " >>\nstream\n" + map + "\nendstream\n"));
        QByteArray cut = AssemblePdf(OneFont(Stream(map)));
        cut.chop(7);
        QTest::newRow("cut short") << cut;
        // Object 5's offset in the table, one byte late.
        QByteArray misplaced = AssemblePdf(OneFont(Stream(map)));
        const qsizetype entry = misplaced.indexOf("xref\n0 6\n") + 9 + 20 * 5;
        misplaced.replace(entry, 10, QByteArray::number(misplaced.mid(entry, 10).toLongLong() + 1).rightJustified(10, '0'));
        QTest::newRow("offset off by one") << misplaced;
    }
    void otherFormsAreLeftAsTheyAre()
    {
        QFETCH(QByteArray, pdf);
        QByteArray rewritten = pdf;
        const ReadingsOf everything = [](const QByteArray&, const QList<char16_t>& read) {
            QHash<char16_t, char16_t> out;
            for (char16_t c : read)
                out.insert(c, 0x4E00);
            return out;
        };
        QVERIFY(!RewriteToUnicode(rewritten, everything));
        QCOMPARE(rewritten, pdf);
    }

    // A face's shared glyphs read as the character GBK holds, the one the page shows in that very
    // face: in Noto Serif CJK SC the radical ⼾ is drawn as 户 (U+6237), not as 戶 (U+6236), the
    // ideograph Unicode decomposes it to. A face not installed changes nothing.
    void sharedGlyphsReadAsTheFacesGbkCharacter()
    {
        QVERIFY(GbkReadingsOfGlyphs("NoSuchFace-Regular", {0x2F49, 0x2F3E}).isEmpty());
        if (!notoOnly)
            return;
        // The space's glyph reads as a space, not as the tab; the wave dash as the full-width tilde.
        const QHash<char16_t, char16_t> expected = {{0x2F49, 0x6708}, {0x2F3E, 0x6237}, {0x2EA0, 0x6C11},
                                                    {0x2EC5, 0x89C1}, {0x0009, 0x0020}, {0x301C, 0xFF5E}};
        QCOMPARE(GbkReadingsOfGlyphs("NotoSerifCJKsc-Regular",
                                     {0x2F49, 0x2F3E, 0x2EA0, 0x2EC5, 0x0009, 0x301C, 0x0031, 0x6708, 0x4E00, 0x0000}),
                 expected);
        QCOMPARE(GbkReadingsOfGlyphs("NotoSansCJKsc-Regular", {0x3B35}), (QHash<char16_t, char16_t>{{0x3B35, 0x80F6}}));
    }

    // A page drawn in any of the suite's faces reads back as drawn.
    void aPageReadsAsDrawn_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* name : {"宋体", "黑体", "楷体_GB2312", "新宋体", "Arial"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void aPageReadsAsDrawn()
    {
        QFETCH(QString, family);
        auto page = PageOf(Searched, family);
        QTemporaryDir dir;
        QString why;
        const QString pdf = WritePagePdf(page.get(), dir.path(), QStringLiteral("p"), why);
        QVERIFY2(!pdf.isEmpty(), qPrintable(why));
        QCOMPARE(Squeezed(testfiles::PdfText(pdf)), Squeezed(Searched.join(QString())));
    }

    // The three PDF files a print-out makes: the stand-in file, the printer's job and the file
    // of a job the printer refused.
    void everyPdfOfARunReadsAsDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no printer") << "stand-in";
        QTest::newRow("printer's job") << "job";
        QTest::newRow("refused job") << "refused";
    }
    void everyPdfOfARunReadsAsDrawn()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const auto queue = std::make_unique<ScriptedPrintQueue>(PlainA4());
        if (kind == QLatin1String("stand-in"))
            qputenv("QUILLET_PRINTER", "pdf");
        if (kind == QLatin1String("refused"))
            queue->refusal = QStringLiteral("不接受任务");
        auto page = PageOf(Searched, QStringLiteral("宋体"));
        QString pdf;
        {
            PrintRun run(dir.path(), QStringLiteral("科目明细表"));
            QVERIFY(run.print(page.get()));
            QVERIFY(run.print(page.get()));
            run.finish();
            pdf = run.pdfPath();
        }
        qunsetenv("QUILLET_PRINTER");
        if (kind == QLatin1String("job")) {
            QCOMPARE(queue->jobs.size(), 1);
            pdf = dir.filePath(QStringLiteral("job.pdf"));
            testfiles::writeAll(pdf, queue->jobs.first().pdf);
        }
        const QStringList pages = testfiles::PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        for (const QString& text : pages)
            QCOMPARE(Squeezed(text), Squeezed(Searched.join(QString())));
    }
};

int main(int argc, char* argv[])
{
    // Where Noto CJK is installed, it is the only face the test draws with (a fontconfig file of
    // its own folder), as on a Chinese desktop that has nothing else.
    QTemporaryDir fonts;
    notoOnly = !QDir(QString::fromLatin1(NotoFolder)).entryList({QStringLiteral("Noto*CJK*")}, QDir::Files).isEmpty();
    if (notoOnly) {
        const QString conf = fonts.filePath(QStringLiteral("fonts.conf"));
        QFile file(conf);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                              .arg(QString::fromLatin1(NotoFolder), fonts.filePath(QStringLiteral("cache")))
                              .toUtf8())
                < 0)
            return 1;
        file.close();
        qputenv("FONTCONFIG_FILE", conf.toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestPdfReadsAsShown test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pdf_reads_as_shown.moc"
