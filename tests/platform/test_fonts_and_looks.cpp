#include "platform/fonts.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QTest>
#include <QWidget>

using namespace platform;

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
