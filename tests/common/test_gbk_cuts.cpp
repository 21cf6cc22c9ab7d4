// Cutting GBK text by bytes without splitting a character: the longest beginning that fits a
// width, and record fields cut at their byte positions.
#include "common/fixed_width.h"
#include "common/gbk.h"

#include <QTest>

using namespace common;

class TestGbkCuts : public QObject {
    Q_OBJECT
private slots:
    void leftBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << "现金" << 20 << "现金";
        QTest::newRow("ascii") << "ABCDEF" << 4 << "ABCD";
        QTest::newRow("odd width stops before a character") << "现金" << 3 << "现";
        QTest::newRow("after one ascii") << "A一二三四五六七八九十" << 20 << "A一二三四五六七八九";
        QTest::newRow("exactly full") << "一二三四五六七八九十" << 20 << "一二三四五六七八九十";
        QTest::newRow("euro is one byte in GBK") << "€€€" << 2 << "€€";
        QTest::newRow("nothing fits") << "现" << 1 << "";
        // Outside GBK (and outside the basic plane): counted as ByteLen does, never halved.
        QTest::newRow("pair kept whole") << "a𠀀" << 3 << "a";
    }
    void leftBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, kept);
        QCOMPARE(LeftGbkBytes(text, bytes), kept);
        QVERIFY(ByteLen(LeftGbkBytes(text, bytes)) <= bytes);
    }

    void byteFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("as written") << QString(7, ' ') + "101" + QString(16, ' ') + "现金" + QString(13, ' ') + "1500.00"
                                    << QStringList{"101", "现金", "1500.00", ""};
        // A name of ten characters fills its 20 bytes: by characters its field would take ten
        // more, the digits of the amount beside it.
        QTest::newRow("full chinese name") << "       102一二三四五六七八九十   12345678901234.50"
                                           << QStringList{"102", "一二三四五六七八九十", "12345678901234.50", ""};
        QTest::newRow("short line") << "  7" << QStringList{"7", "", "", ""};
        // A hand-typed line whose character straddles a boundary: it stays whole, in the field
        // where its first byte lies.
        QTest::newRow("straddling character") << "123456789一二" << QStringList{"123456789一", "二", "", ""};
    }
    void byteFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        const std::vector<QString> got = CutByteFields(line, {10, 20, 20, 20});
        QCOMPARE(QStringList(got.begin(), got.end()), fields);
    }
};

QTEST_GUILESS_MAIN(TestGbkCuts)
#include "test_gbk_cuts.moc"
