#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "common/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>

#include "tests/support/test_files.h"

using namespace common;

using testfiles::readAll;
using testfiles::writeAll;


namespace {

QByteArray ToGbkOrEmpty(const QString& text)
{
    QByteArray bytes;
    return ToGbk(text, bytes) ? bytes : QByteArray();
}

}  // namespace

class TestTextKernel : public QObject {
    Q_OBJECT
private slots:
    void gbkStrict()
    {
        QByteArray b;
        QVERIFY(ToGbk(QStringLiteral("现金"), b));
        QCOMPARE(b, QByteArray("\xcf\xd6\xbd\xf0"));
        GbkError err;
        QVERIFY(!ToGbk(QStringLiteral("ab😀c"), b, &err));
        QCOMPARE(err.position, 2);
        QString s;
        QVERIFY(FromGbk(QByteArray("\xcf\xd6\xbd\xf0"), s));
        QCOMPARE(s, QStringLiteral("现金"));
        QVERIFY(!FromGbk(QByteArray("a\xff"), s, &err));
        QCOMPARE(err.position, 1);
    }

    // Long texts are checked 16 bytes at a time: a pair across two blocks, a bad byte at a block
    // edge and a lead byte with no second byte are found where the converter finds them.
    void gbkAcrossBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("bad");  // -1: valid
        const QByteArray a15(15, 'a');
        QTest::newRow("pair across blocks") << a15 + "\xcf\xd6" + a15 + "\xbd\xf0" << -1;
        QTest::newRow("bad second byte across blocks") << a15 + "\xcf\x20" + a15 << 15;
        QTest::newRow("bad byte at a block start") << QByteArray(16, 'a') + "\xff" + a15 << 16;
        QTest::newRow("lead byte at the end") << QByteArray(31, 'a') + "\xcf" << 31;
        QTest::newRow("second byte 0x80 or above") << QByteArray(14, 'a') + "\xcf\xd6\xcf\xd6" + a15 + "\x80" << -1;
        QTest::newRow("unassigned pair late") << QByteArray(40, ' ') + "\xcf\xd6\xaa\xa1" << 42;
        QTest::newRow("gap in the hanzi block") << "\xcf\xd6\xcf\xd6\xcf\xd6\xd7\xfa" + QByteArray(24, 'a') << 6;
        QTest::newRow("second byte below 0x80 among hanzi") << "\xcf\xd6\x81\x40\xcf\xd6" + QByteArray(26, 'a') << -1;
    }
    void gbkAcrossBlocks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bad);
        QCOMPARE(FindBadGbk(bytes), qsizetype(bad));
        QString text;
        GbkError err;
        QCOMPARE(FromGbk(bytes, text, &err), bad < 0);
        if (bad < 0)
            QCOMPARE(text.count(QStringLiteral("现")), bytes.count("\xcf\xd6"));
        else
            QCOMPARE(err.position, qsizetype(bad));
    }

    // The tables that stand in for the converter give its answers everywhere: every character of
    // the basic plane encodes (or is refused) as the converter does, a text's bytes are its
    // characters' bytes, and every byte pair decodes (or is refused) as the converter decodes it.
    void gbkTablesAgreeWithConverter()
    {
        const iconv_t enc = iconv_open("CP936", "UTF-16LE");
        const iconv_t dec = iconv_open("UTF-16LE", "CP936");
        QVERIFY(enc != reinterpret_cast<iconv_t>(-1) && dec != reinterpret_cast<iconv_t>(-1));
        // The converter's own bytes for some input; false where it refuses any of it.
        auto convert = [](iconv_t cd, const QByteArray& in, QByteArray& out) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char buf[16];
            char* inPtr = const_cast<char*>(in.constData());
            size_t inLeft = size_t(in.size());
            char* outPtr = buf;
            size_t outLeft = sizeof buf;
            const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
            out = QByteArray(buf, outPtr - buf);
            return ok;
        };
        QString all;
        QByteArray allBytes;
        int mismatches = 0;
        for (int u = 0; u < 0x10000; ++u) {
            if ((u & 0xF800) == 0xD800)
                continue;
            const QString text{QChar(char16_t(u))};
            QByteArray want;
            const bool known = convert(enc, QByteArray(reinterpret_cast<const char*>(text.utf16()), 2), want);
            QByteArray got;
            if (ToGbk(text, got) != known || (known && got != want) || (known && ByteLen(text) != want.size()))
                ++mismatches;
            if (known && u % 7 == 0) {
                all += text;
                allBytes += want;
            }
        }
        QCOMPARE(mismatches, 0);
        QByteArray joined;
        QVERIFY(ToGbk(all, joined));
        QCOMPARE(joined, allBytes);
        QCOMPARE(ByteLen(all), int(allBytes.size()));
        for (int b = 0x80; b < 0x100; ++b) {
            for (int t = 0; t < 0x100; ++t) {
                const char bytes[2] = {char(b), char(t)};
                const QByteArray pair(bytes, 2);
                QByteArray want;
                const bool whole = convert(dec, pair, want) && want.size() == 2;
                QString got;
                const bool decoded = FromGbk(pair, got);
                // A valid single byte followed by a valid byte also decodes; compare those as two.
                QByteArray first;
                const bool single = convert(dec, pair.left(1), first) && first.size() == 2;
                QByteArray second;
                const bool pairOfSingles = single && convert(dec, pair.mid(1), second) && second.size() == 2;
                const QByteArray utf16(reinterpret_cast<const char*>(got.utf16()), got.size() * 2);
                if (decoded != (whole || pairOfSingles) || (whole && utf16 != want)
                    || (!whole && pairOfSingles && utf16 != first + second))
                    ++mismatches;
            }
        }
        QCOMPARE(mismatches, 0);
        iconv_close(enc);
        iconv_close(dec);
    }

    // A reader may cut bytes in place of the text they decode to only where encoding that text
    // gives the same bytes again; every single byte and byte pair is checked against ToGbk, whose
    // agreement with the converter the test above holds.
    void gbkRoundTripsWhereEncodingGivesTheBytesBack()
    {
        int mismatches = 0;
        int roundTrips = 0;
        int others = 0;
        auto check = [&](const QByteArray& bytes) {
            QString text;
            QByteArray again;
            const bool same = FromGbk(bytes, text) && ToGbk(text, again) && again == bytes;
            mismatches += GbkRoundTrips(bytes) != same;
            (same ? roundTrips : others) += 1;
        };
        for (int b = 0x80; b < 0x100; ++b) {
            check(QByteArray(1, char(b)));
            for (int t = 0; t < 0x100; ++t) {
                const char pair[2] = {char(b), char(t)};
                check(QByteArray(pair, 2));
            }
        }
        QCOMPARE(mismatches, 0);
        QVERIFY(roundTrips > 20000);
        QVERIFY(others > 0);  // the invalid pairs at least
        // Within a line: ASCII around the characters, and a bad byte anywhere.
        QVERIFY(GbkRoundTrips(ToGbkOrEmpty(QStringLiteral("  12 棉棒 个  0.50"))));
        QVERIFY(GbkRoundTrips(QByteArray("plain ASCII only")));
        QVERIFY(GbkRoundTrips(QByteArray()));
        QVERIFY(!GbkRoundTrips(ToGbkOrEmpty(QStringLiteral("  12 棉棒")) + "\x81\x20 "));
        QVERIFY(!GbkRoundTrips(QByteArray("ab\x81")));
    }

    void byteLen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("code") << "101" << 3;
        QTest::newRow("name") << QStringLiteral("现金") << 4;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("mixed") << QStringLiteral("A现 金") << 6;
    }
    void byteLen()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(ByteLen(text), bytes);
    }

    void stripCommas_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("grouped") << " 1,234,567.50 " << "1234567.50";
        QTest::newRow("inner blank stays") << "1, 234" << "1 234";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only commas") << ",,," << "";
        QTest::newRow("full-width comma stays") << QStringLiteral("1，2") << QStringLiteral("1，2");
    }
    void stripCommas()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        StripCommas(in);
        QCOMPARE(in, out);
    }

    // The voucher row 101 / 现金 / 100.00 laid out by the record rules, checked byte for byte.
    void recordLineGolden()
    {
        RecordLine line;
        line.field("101", 10).field(QStringLiteral("现金"), 20).amount(100.0).amount(0.0).field("", 20);
        QVERIFY(line.ok());
        QByteArray bytes;
        QVERIFY(ToGbk(line.text(), bytes));
        const QByteArray golden = QByteArray(7, ' ') + "101" + QByteArray(16, ' ') + "\xcf\xd6\xbd\xf0"
            + QByteArray(14, ' ') + "100.00" + QByteArray(40, ' ');
        QCOMPARE(bytes, golden);
        QCOMPARE(line.byteLength(), 90);
        // Cut by character positions: the Chinese name shifts the following fields by two.
        const auto f = CutFields(line.text(), {10, 20, 20, 20, 20});
        QCOMPARE(f[0], QStringLiteral("101"));
        QCOMPARE(f[1], QStringLiteral("现金"));
        QCOMPARE(LeadingNumber(f[2]), 100.0);
        QCOMPARE(f[3], QString());
    }

    void amountFields()
    {
        RecordLine half;
        half.amount(0.5);
        QCOMPARE(half.text(), QString(17, QLatin1Char(' ')) + ".50");
        QCOMPARE(LeadingNumber(TrimBlanks(half.text())), 0.5);
        RecordLine zero;
        zero.amount(0.0);
        QCOMPARE(zero.text(), QString(20, QLatin1Char(' ')));
        RecordLine left;
        left.field("C01", 10, Align::Left);
        QCOMPARE(left.text(), QStringLiteral("C01       "));
    }

    void recordLineRefusals()
    {
        RecordLine wide;
        wide.field("12345678901", 10).field("x", 5);
        QVERIFY(!wide.ok());
        QVERIFY(wide.error().contains(QStringLiteral("超过栏宽")));
        RecordLine notGbk;
        notGbk.field(QStringLiteral("😀"), 10);
        QVERIFY(!notGbk.ok());
        RecordLine chineseWide;
        chineseWide.field(QStringLiteral("一二三四五六"), 10);  // 12 bytes
        QVERIFY(!chineseWide.ok());
        // A line break inside a field would make two lines of one record.
        for (const QString& broken : {QStringLiteral("螺\n丝"), QStringLiteral("12\r")}) {
            RecordLine line;
            line.field(broken, 10);
            QVERIFY(!line.ok());
            QVERIFY(line.error().contains(QStringLiteral("换行")));
        }
    }

    // Lines as each walk cuts them, joined by "|". The walk keeps the next LF it found while lone
    // CRs end the lines before it, so the cases mix the ends around it.
    void lineWalks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("any");
        QTest::addColumn<QByteArray>("lfOnly");
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QByteArray("a|b|c|d") << QByteArray("a|b|c\rd");
        QTest::newRow("blank CR LF lines") << QByteArray("a\r\n\r\n") << QByteArray("a|") << QByteArray("a|");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("lone CRs only") << QByteArray("a\rb\r\rc") << QByteArray("a|b||c") << QByteArray("a\rb\r\rc");
        QTest::newRow("lone CRs before an LF") << QByteArray("a\rb\rc\nd\re\r\nf")
                                              << QByteArray("a|b|c|d|e|f") << QByteArray("a\rb\rc|d\re|f");
        QTest::newRow("CR at the very end") << QByteArray("a\nb\r") << QByteArray("a|b") << QByteArray("a|b\r");
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a||b") << QByteArray("a|\rb");
    }
    void lineWalks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, any);
        QFETCH(QByteArray, lfOnly);
        const auto walked = [&](LineWalker::Ends ends) {
            QList<QByteArray> lines;
            LineWalker walk(bytes, ends);
            for (QByteArrayView line; walk.Next(line);)
                lines << line.toByteArray();
            return lines.join('|');
        };
        QCOMPARE(walked(LineWalker::Ends::Any), any);
        QCOMPARE(walked(LineWalker::Ends::LfOnly), lfOnly);
        QCOMPARE(SplitLines(bytes).join('|'), any);
    }

    void packFile_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("example") << QByteArray("a\r\n\r\n   \r\n b \r\n") << QByteArray("a\r\n b \r\n");
        QTest::newRow("last line gets end") << QByteArray("a\r\n\r\nb") << QByteArray("a\r\nb\r\n");
        QTest::newRow("empty stays empty") << QByteArray() << QByteArray();
        QTest::newRow("only blanks") << QByteArray("\r\n  \r\n") << QByteArray();
        QTest::newRow("no blank line untouched") << QByteArray("a\nb") << QByteArray("a\nb");
        QTest::newRow("gbk kept") << QByteArray("\xcf\xd6\xbd\xf0\r\n \r\n") << QByteArray("\xcf\xd6\xbd\xf0\r\n");
        QTest::newRow("tab is not blank") << QByteArray("\t\r\n") << QByteArray("\t\r\n");
    }
    void packFile()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QTemporaryDir dir;
        const QString p = dir.filePath("f");
        writeAll(p, in);
        PackFile(p);
        QCOMPARE(readAll(p), out);
    }

    void packFileLargeAndProtected()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("big");
        QByteArray big;
        QByteArray packed;
        for (int i = 0; i < 12000; ++i) {
            const QByteArray line = QByteArray::number(i);
            big += line + "\r\n" + (i % 3 == 0 ? "  \r\n" : "");
            packed += line + "\r\n";
        }
        writeAll(p, big);
        PackFile(p);
        QCOMPARE(readAll(p), packed);

        const QString ro = dir.filePath("ro");
        writeAll(ro, "a\r\n\r\nb\r\n");
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        QVERIFY(!PackFile(ro).ok);
        QCOMPARE(readAll(ro), QByteArray("a\r\n\r\nb\r\n"));

        QVERIFY(PackFile(dir.filePath("missing")).notFound);
        QVERIFY(!QFile::exists(dir.filePath("missing")));
    }

    void appendAndRollBack()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("SR");
        QVERIFY(AppendGbkLines(p, {QStringLiteral("现金"), "x"}).ok);
        QCOMPARE(readAll(p), QByteArray("\xcf\xd6\xbd\xf0\r\nx\r\n"));
        writeAll(p, "a");  // edited by hand, no last line end
        QVERIFY(AppendGbkLines(p, {"b"}).ok);
        QCOMPARE(readAll(p), QByteArray("a\r\nb\r\n"));
        // A line GBK cannot hold is refused before anything is written.
        QVERIFY(!AppendGbkLines(p, {"c", QStringLiteral("😀")}).ok);
        QCOMPARE(readAll(p), QByteArray("a\r\nb\r\n"));
        const FileMark mark = MarkFile(p);
        QVERIFY(AppendGbkLines(p, {"c"}).ok);
        QVERIFY(RollBack(mark));
        QCOMPARE(readAll(p), QByteArray("a\r\nb\r\n"));
        const FileMark none = MarkFile(dir.filePath("JX"));
        QVERIFY(AppendGbkLines(dir.filePath("JX"), {"298:1"}).ok);
        QVERIFY(RollBack(none));
        QVERIFY(!QFile::exists(dir.filePath("JX")));
        QVERIFY(!AppendGbkLines(dir.filePath("no/such/SR"), {"x"}).ok);
        // Nothing to append: a missing file is created empty, an existing one is left alone
        // (even without its last line end).
        QVERIFY(AppendGbkLines(dir.filePath("JX"), {}).ok);
        QCOMPARE(readAll(dir.filePath("JX")), QByteArray());
        writeAll(p, "a");
        QVERIFY(AppendGbkLines(p, {}).ok);
        QCOMPARE(readAll(p), QByteArray("a"));
    }

    // A snapshot puts a replaced file back, or removes one that was not there.
    void snapshotRestores()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("BNLJ");
        writeAll(p, "old\r\n");
        FileSnapshot kept;
        QVERIFY(TakeSnapshot(p, kept).ok);
        QVERIFY(WriteFileAtomic(p, "new").ok);
        QVERIFY(RestoreSnapshot(kept).ok);
        QCOMPARE(readAll(p), QByteArray("old\r\n"));
        FileSnapshot none;
        QVERIFY(TakeSnapshot(dir.filePath("库存表.xlsx"), none).ok);
        writeAll(dir.filePath("库存表.xlsx"), "new");
        QVERIFY(RestoreSnapshot(none).ok);
        QVERIFY(!QFile::exists(dir.filePath("库存表.xlsx")));
        QVERIFY(RestoreSnapshot(none).ok);  // nothing to remove
        FileSnapshot folder;  // a file that cannot be read is no snapshot
        QVERIFY(!TakeSnapshot(dir.path(), folder).ok);
    }

    void readLines()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("t");
        writeAll(p, "\xcf\xd6\xbd\xf0\r\nb\nc");
        const ReadLines r = ReadGbkLines(p);
        QVERIFY(r.status.ok);
        QCOMPARE(r.lines, QStringList({QStringLiteral("现金"), "b", "c"}));
        writeAll(p, "ok\r\nbad\xff\r\n");
        const ReadLines bad = ReadGbkLines(p);
        QVERIFY(!bad.status.ok);
        QVERIFY(bad.status.error.contains(QStringLiteral("第2行")));
        QVERIFY(ReadGbkLines(dir.filePath("none")).status.notFound);
    }

    void periodNames_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("ben");
        QTest::addColumn<QString>("shang");
        QTest::addColumn<QString>("xia");
        QTest::addColumn<int>("prev");
        QTest::newRow("january") << QDate(2027, 1, 5) << QStringLiteral("2027年1月") << QStringLiteral("2026年12月")
                                 << QStringLiteral("2027年2月") << 12;
        QTest::newRow("march") << QDate(2026, 3, 1) << QStringLiteral("2026年3月") << QStringLiteral("2026年2月")
                               << QStringLiteral("2026年4月") << 2;
        QTest::newRow("october") << QDate(2026, 10, 31) << QStringLiteral("2026年10月") << QStringLiteral("2026年9月")
                                 << QStringLiteral("2026年11月") << 9;
        QTest::newRow("december") << QDate(2026, 12, 17) << QStringLiteral("2026年12月") << QStringLiteral("2026年11月")
                                  << QStringLiteral("2027年1月") << 11;
    }
    void periodNames()
    {
        QFETCH(QDate, today);
        QFETCH(QString, ben);
        QFETCH(QString, shang);
        QFETCH(QString, xia);
        QFETCH(int, prev);
        common::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        QCOMPARE(SetBenQi(), ben);
        QCOMPARE(SetShangQi(), shang);
        QCOMPARE(SetXiaQi(), xia);
        QCOMPARE(PrevMonth(), prev);
        common::Clock::reset();
    }

    void periodMonth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        QTest::newRow("january") << QStringLiteral("2027年1月") << 1;
        QTest::newRow("november ends in 1月 too") << QStringLiteral("2027年11月") << 11;
        QTest::newRow("december") << QStringLiteral("2026年12月") << 12;
        QTest::newRow("month 13") << QStringLiteral("2026年13月") << 0;
        QTest::newRow("no month") << QStringLiteral("2026年月") << 0;
        QTest::newRow("not a period") << QStringLiteral("代码") << 0;
    }
    void periodMonth()
    {
        QFETCH(QString, name);
        QFETCH(int, month);
        QCOMPARE(PeriodMonth(name), month);
        QCOMPARE(IsJanuaryPeriod(name), month == 1);
    }

    void monthFolders()
    {
        QTemporaryDir dir;
        const QStringList names{QStringLiteral("2027年1月"), QStringLiteral("2026年12月")};
        CreateMonthFolders(dir.path(), names);
        QVERIFY(QDir(dir.filePath(names[0])).exists());
        QVERIFY(QDir(dir.filePath(names[1])).exists());
        writeAll(dir.filePath(names[1] + "/SR"), "x");
        CreateMonthFolders(dir.path(), names);  // second start: nothing changes
        QCOMPARE(readAll(dir.filePath(names[1] + "/SR")), QByteArray("x"));

        const QString missing = dir.filePath("no-program-folder");
        CreateMonthFolders(missing, names);
        QVERIFY(!QDir(missing).exists());

        // A file in the way of the first folder stops the work silently.
        QTemporaryDir dir2;
        writeAll(dir2.filePath(names[0]), "");
        CreateMonthFolders(dir2.path(), names);
        QVERIFY(!QDir(dir2.filePath(names[1])).exists());

        // First start of a new month: the current folder is made, last month's is left alone.
        QTemporaryDir dir3;
        QVERIFY(QDir(dir3.path()).mkdir(names[1]));
        writeAll(dir3.filePath(names[1] + "/SR"), "2     1     1231\r\n");
        CreateMonthFolders(dir3.path(), names);
        QVERIFY(QDir(dir3.filePath(names[0])).exists());
        QCOMPARE(QDir(dir3.filePath(names[0])).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(readAll(dir3.filePath(names[1] + "/SR")), QByteArray("2     1     1231\r\n"));
    }

    // Folders that cannot be made, by means that bind every user (root too): no message, no
    // throw, nothing made after the failure, nothing in the way touched.
    void monthFoldersThatCannotBeMade()
    {
        const QStringList names{QStringLiteral("2027年1月"), QStringLiteral("2026年12月")};

        // A file where last month's folder must be made: this month's is made, the file stays.
        QTemporaryDir dir;
        writeAll(dir.filePath(names[1]), "x");
        CreateMonthFolders(dir.path(), names);
        QVERIFY(QFileInfo(dir.filePath(names[0])).isDir());
        QCOMPARE(readAll(dir.filePath(names[1])), QByteArray("x"));

        // The program folder's path runs through a file: nothing is made anywhere.
        QTemporaryDir dir2;
        writeAll(dir2.filePath("Ledrin"), "x");
        const QString program = dir2.filePath("Ledrin/sub");
        CreateMonthFolders(program, names);
        QCOMPARE(QDir(dir2.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Ledrin"});
        QCOMPARE(readAll(dir2.filePath("Ledrin")), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TestTextKernel)
#include "test_text_kernel.moc"
