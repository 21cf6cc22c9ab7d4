#include "../support/pdf_text.h"
#include "../support/program_run.h"
#include "../support/test_files.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace platform;

namespace {

const char* const ChineseNames[] = {"宋体", "SimSun", "新宋体", "黑体", "SimHei", "楷体_GB2312", "仿宋_GB2312", "华文行楷"};

// True when the face gives a Kangxi radical (⽉ U+2F49) the glyph of its ideograph (月 U+6708),
// as a PDF file would read it back.
bool DrawsRadicalsAsIdeographs(const QString& family)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    for (char32_t c = 0x2F00; c <= 0x2FD5; ++c) {
        const QString radical = QString::fromUcs4(&c, 1);
        const QList<quint32> glyph = raw.glyphIndexesForString(radical);
        if (!glyph.isEmpty() && glyph.first() != 0
            && glyph == raw.glyphIndexesForString(radical.normalized(QString::NormalizationForm_KC)))
            return true;
    }
    return false;
}

}  // namespace

class TestFontsAndLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void windowsFamiliesShowChinese_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* name : {"宋体", "SimSun", "新宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "华文行楷", "Arial", "MS Sans Serif"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void windowsFamiliesShowChinese()
    {
        QFETCH(QString, family);
        const QStringList substitutes = SubstitutesFor(family);
        QVERIFY2(!substitutes.isEmpty(), "no installed font for it");
        QVERIFY(substitutes.contains(QStringLiteral("WenQuanYi Zen Hei")) || substitutes.contains(QStringLiteral("WenQuanYi Zen Hei Mono")));
        QFont font(family);
        font.setPointSize(9);
        const QString shown = QFontInfo(font).family();
        QVERIFY2(substitutes.contains(shown), qPrintable(shown));
        QVERIFY(QFontMetrics(font).inFont(QChar(0x73B0)));  // 现
        QVERIFY(QFontMetrics(font).inFont(QChar(0x8D26)));  // 账
        // A face that shares glyphs between characters only when there is no other.
        QVERIFY2(!SharesGlyphsBetweenCharacters(shown) || SharesGlyphsBetweenCharacters(substitutes.first()), qPrintable(shown));
    }

    // Which installed faces share glyphs is known, not guessed (Noto CJK does, WenQuanYi does not).
    void facesSharingGlyphsAreKnown()
    {
        QStringList faces;
        for (const char* name : ChineseNames)
            for (const QString& face : SubstitutesFor(QString::fromUtf8(name)))
                if (!faces.contains(face))
                    faces << face;
        QVERIFY(!faces.isEmpty());
        for (const QString& face : faces)
            QVERIFY2(SharesGlyphsBetweenCharacters(face) == DrawsRadicalsAsIdeographs(face), qPrintable(face));
    }

    // What a filed PDF shows it reads back as, whichever Chinese faces are installed: 月 as 月, not
    // as the radical ⽉, so that a search for 银行存款 or 11月 finds the page.
    void pdfTextReadsAsShown_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* name : ChineseNames)
            QTest::newRow(name) << QString::fromUtf8(name);
        QTest::newRow("Arial") << QStringLiteral("Arial");
    }
    void pdfTextReadsAsShown()
    {
        QFETCH(QString, family);
        const QString text = QStringLiteral("银行存款现金财务费用11月01日金方用行");
        QWidget page;
        page.resize(500, 60);
        auto* label = new QLabel(text, &page);
        label->setFont(QFont(family, 12));
        label->setGeometry(10, 10, 480, 40);
        QTemporaryDir dir;
        QString why;
        const QString pdf = WritePagePdf(&page, dir.path(), QStringLiteral("p"), why);
        QVERIFY2(!pdf.isEmpty(), qPrintable(why));
        QString read = testfiles::PdfText(pdf);
        read.remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(read, text);
    }

    // The run command's fontconfig file: LibreOffice and every other fontconfig program show the
    // Chinese Windows names in the suite's faces, Chinese ones of the kind the name asks for.
    void fontconfigAliasesNameTheSuitesFaces_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* name : {"宋体", "SimSun", "黑体", "SimHei", "楷体", "KaiTi", "仿宋_GB2312"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void fontconfigAliasesNameTheSuitesFaces()
    {
        QFETCH(QString, family);
        QTemporaryDir dir;
        testfiles::writeAll(dir.filePath(QStringLiteral("60-quillet-windows-fonts.conf")), FontconfigAliases().toUtf8());
        testfiles::writeAll(dir.filePath(QStringLiteral("fonts.conf")),
                            QStringLiteral("<?xml version=\"1.0\"?><fontconfig><include>%1</include><include>%2</include></fontconfig>")
                                .arg(qEnvironmentVariable("FONTCONFIG_FILE", QStringLiteral("/etc/fonts/fonts.conf")),
                                     dir.filePath(QStringLiteral("60-quillet-windows-fonts.conf")))
                                .toUtf8());
        const testfiles::ProgramRun run = testfiles::RunProgram(
            QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{family[0]}\\n%{lang}\\n"), family},
            {QStringLiteral("FONTCONFIG_FILE=") + dir.filePath(QStringLiteral("fonts.conf"))});
        QVERIFY2(run.exitCode == 0 && run.errors.isEmpty(), qPrintable(run.errors));
        const QString matched = run.lines.join(QLatin1Char('\n'));
        const QString face = matched.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(SubstitutesFor(family).contains(face), qPrintable(matched));
        QVERIFY2(matched.section(QLatin1Char('\n'), 1).split(QLatin1Char('|')).contains(QStringLiteral("zh-cn")), qPrintable(matched));
        // Only the Chinese names: Arial stays as the machine has it.
        QVERIFY(!FontconfigAliases().contains(QStringLiteral("<family>Arial</family>")));
    }

    void twipsAndColours()
    {
        QCOMPARE(Twips(15), 1);
        QCOMPARE(Twips(8172), 545);
        QCOMPARE(TwipsRect(4875, 0, 3540, 375), QRect(325, 0, 236, 25));
        QCOMPARE(VbColor(0xFFFF), QColor(255, 255, 0));      // yellow
        QCOMPARE(VbColor(0xC0FFFF), QColor(255, 255, 192));  // light yellow
        QCOMPARE(VbColor(0xFF0000), QColor(0, 0, 255));      // blue
        QCOMPARE(VbColor(255), QColor(255, 0, 0));
        QCOMPARE(VbColor(0x80000005), QApplication::palette().color(QPalette::Base));
        QCOMPARE(VbColor(0x8000000F), QApplication::palette().color(QPalette::Button));
    }
};

QTEST_MAIN(TestFontsAndLooks)
#include "test_fonts_and_looks.moc"
