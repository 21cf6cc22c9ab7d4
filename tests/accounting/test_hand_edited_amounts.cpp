// The balance files the edit menu opens in the editor (YSK, YFK, MXZ, PHB, 损益表本年累计数):
// every line the suite writes reads back as written, negatives and amounts below one included;
// an amount typed by hand that is neither blank nor a plain number refuses the file, naming the
// file, the line and the field, where its leading number would carry another figure; so does a
// line cut short.
#include "test_support.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/opening_rows.h"
#include "accounting/statements/income_year_to_date.h"
#include "accounting/statements/phb_file.h"
#include "common/gbk.h"
#include "common/numbers.h"

#include <QTest>

using ledrintest::Blanks;

namespace {

// Amounts at the edges of the masks: negatives, below one, "- 0.50" of the detail ledger.
const QList<double> kAmounts = {1500, -200.5, 0.5, -0.5, 0.05, -580, 12345678.9, 0};

// Each value stands for a line layout rather than a file: YSK selects the layout that the tests
// below also use for YFK. The data tables carry the value as an int, which QTest handles without
// registering a type.
enum class File { YSK, MXZ, PHB };

// Every line the suite writes into one file, over the amounts above: the runs' and the opening
// windows'. Codes with a Chinese character are laid out by bytes like the others.
QStringList writtenLines(File file, bool hasChineseCode)
{
    // The first code has three characters but five bytes in GBK, while A01 has three of both. A
    // writer that pads by characters would shift the amounts behind the first code.
    const QString code = hasChineseCode ? QStringLiteral("客户A") : QStringLiteral("A01");
    QStringList lines;
    for (qsizetype i = 0; i < kAmounts.size(); ++i) {
        const double a = kAmounts[i];
        // The steps of 3 and 5 through the eight amounts give the fields of a line different
        // values and bring each amount into each field once. For i = 0 the line holds 1500, -0.5
        // and -580.
        const double b = kAmounts[(i + 3) % kAmounts.size()];
        const double c = kAmounts[(i + 5) % kAmounts.size()];
        const QString name = QStringLiteral("甲公司");
        // The opening windows hand over formatted text, whereas the runs write the general form of
        // a number. Both spellings must read back as the same amount.
        const QStringList typed{common::FormatAmount(a), common::FormatAmount(b), common::FormatAmount(c)};
        switch (file) {
        case File::YSK:
            // Every amount gives two lines, first the run's and then the opening window's.
            // everyWrittenLineReadsBack relies on this pairing.
            lines << YingShouYingFuRecordLine({code, common::GeneralForm(a), common::GeneralForm(b), common::GeneralForm(c), name}, false).text()
                  << opening::OpeningLine({code, name, typed}, opening::LineKind::YingShouYingFu).text();
            break;
        case File::MXZ:
            lines << MingXiRecordLine({code, common::GeneralForm(a), common::GeneralForm(b), common::GeneralForm(c), name}, false).text()
                  << opening::OpeningLine({code, name, typed}, opening::LineKind::MingXi).text();
            break;
        case File::PHB:
            lines << PHBLine(code, name, a, b).text() << opening::OpeningLine({code, name, typed}, opening::LineKind::PHB).text();
            break;
        }
    }
    return lines;
}

// The amounts expected in the lines written for index i. The steps must stay the same as in
// writtenLines; PHB has no third amount.
QList<double> valuesOf(File file, qsizetype i)
{
    const double a = kAmounts[i];
    const double b = kAmounts[(i + 3) % kAmounts.size()];
    const double c = kAmounts[(i + 5) % kAmounts.size()];
    return file == File::PHB ? QList<double>{a, b} : QList<double>{a, b, c};
}

}  // namespace

// Most tests write a file through the suite's own line writers and read it back, so a layout
// changed on one side alone shows up here.
class TestHandEditedAmounts : public QObject {
    Q_OBJECT
private slots:
    void everyWrittenLineReadsBack_data()
    {
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("chineseCode");
        QTest::newRow("YSK") << int(File::YSK) << false;
        QTest::newRow("YSK, code with a Chinese character") << int(File::YSK) << true;
        QTest::newRow("MXZ") << int(File::MXZ) << false;
        QTest::newRow("MXZ, code with a Chinese character") << int(File::MXZ) << true;
        QTest::newRow("PHB") << int(File::PHB) << false;
    }
    void everyWrittenLineReadsBack()
    {
        QFETCH(int, file);
        QFETCH(bool, chineseCode);
        const File kind = File(file);
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("F"));
        const QStringList lines = writtenLines(kind, chineseCode);
        ledrintest::writeAll(path, ledrintest::Lines(lines));
        const QString code = chineseCode ? QStringLiteral("客户A") : QStringLiteral("A01");

        QList<QStringList> read;
        // Both readers' records are brought into one shape, with the code first, the amounts in
        // file order and the name last, so the checks below serve all the layouts.
        if (kind == File::PHB) {
            const PHBRead r = ReadPHB(path);
            QVERIFY2(r.status, qPrintable(r.status.error));
            for (const PHBHang& h : r.lines)
                read << QStringList{h.DaiHao, h.JieFang, h.DaiFang, h.MingCheng};
        } else {
            const BalanceRead r = ReadBalanceFile(path);
            QVERIFY2(r.status, qPrintable(r.status.error));
            for (const YuEJiLu& y : r.records)
                read << QStringList{y.DaiHao, y.JieFangLeiJi, y.DaiFangLeiJi, y.YuE, y.MingCheng};
        }
        // A line skipped by the reader would shift the pairing of lines and amounts below, so the
        // count is checked first.
        QCOMPARE(read.size(), lines.size());
        for (qsizetype n = 0; n < read.size(); ++n) {
            const QStringList& fields = read[n];
            QCOMPARE(fields.first(), code);
            QCOMPARE(fields.last(), QStringLiteral("甲公司"));
            // Two lines belong to one amount: n = 0 and 1 use index 0, n = 2 and 3 use index 1.
            const QList<double> want = valuesOf(kind, n / 2);
            for (qsizetype f = 0; f < want.size(); ++f) {
                const QString& text = fields[f + 1];
                // A field may be left blank instead of holding a number. The next check still
                // requires it to count as the amount that was written.
                QVERIFY2(text.isEmpty() || common::PlainAmount(text), qPrintable(text));
                QCOMPARE(common::LeadingNumber(text), common::RoundTo(want[f], 2));
            }
        }
    }

    void yearToDateReadsBack()
    {
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("损益表本年累计数"));
        // The items are numbered from 1 to 17 and slot 0 is unused, hence 18 entries.
        std::vector<QString> amounts(18);
        for (int l = 1; l <= 17; ++l)
            amounts[static_cast<size_t>(l)] = common::GeneralForm(kAmounts[(l - 1) % kAmounts.size()]);
        ledrintest::writeAll(path, ledrintest::Lines(SunYiLeiJiLines(amounts, false)));
        const SunYiLeiJiRead r = ReadSunYiLeiJi(path);
        QVERIFY2(r.status, qPrintable(r.status.error));
        // The reader returns text in the mask 0.00, so "1500" is expected back as "1500.00". The
        // written text itself would not compare equal.
        for (int l = 1; l <= 17; ++l)
            QCOMPARE(r.amounts[static_cast<size_t>(l)], common::FormatMask(common::LeadingNumber(amounts[static_cast<size_t>(l)]), u"0.00"));
    }

    // One amount typed by hand in each file's amount fields. `field` is the amount field
    // (0 the first), `says` its name in the message.
    void handTypedAmounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");  // empty: read as a number
        QTest::newRow("YSK thousands separator") << "YSK" << 2 << "5,000.00" << "余额";
        QTest::newRow("YFK blank inside") << "YFK" << 0 << "1 234.50" << "借方累计";
        QTest::newRow("MXZ text after") << "MXZ" << 1 << "300元" << "贷方累计";
        QTest::newRow("MXZ plus sign") << "MXZ" << 2 << "+5" << "余额";
        // Many number parsers take 1E3 as 1000, but it is not a plain amount and must be refused.
        QTest::newRow("PHB exponent") << "PHB" << 0 << "1E3" << "借方";
        // Each full-width digit takes two bytes in GBK, so the field is padded with 14 blanks
        // instead of 17.
        QTest::newRow("PHB full-width digits") << "PHB" << 1 << "５００" << "贷方";
        QTest::newRow("year to date thousands") << "损益表本年累计数" << 0 << "5,000.00" << "本年累计数";
        QTest::newRow("year to date blank inside") << "损益表本年累计数" << 0 << "1 234.50" << "本年累计数";
        // What a bookkeeper may type that means what it says.
        QTest::newRow("YSK minus, blank, digits") << "YSK" << 2 << "- 50" << "";
        QTest::newRow("YSK no digit before the point") << "YSK" << 1 << "-.5" << "";
        QTest::newRow("PHB whole number") << "PHB" << 0 << "5000" << "";
        QTest::newRow("year to date plain") << "损益表本年累计数" << 0 << "5000" << "";
    }
    void handTypedAmounts()
    {
        QFETCH(QString, file);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, says);
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(file);
        QStringList lines;
        common::FileStatus status;
        QString readAs;
        // The three branches put the typed text into the file's second data line, right-aligned in
        // its field, and leave the lines before it valid. A message must therefore name that line
        // and not simply the first.
        if (file == QStringLiteral("损益表本年累计数")) {
            lines = SunYiLeiJiLines(std::vector<QString>(18, QStringLiteral("1")), false);
            // Element 0 is the heading, so element 2 is item 2. The line has 14 + 3 + 28 + 2 = 47
            // bytes, with the amount ending two bytes before the end; padding by ByteLen keeps
            // that length for any typed text.
            lines[2] = Blanks(14) + "2  " + Blanks(28 - common::ByteLen(typed)) + typed + Blanks(2);
            ledrintest::writeAll(path, ledrintest::Lines(lines));
            const SunYiLeiJiRead r = ReadSunYiLeiJi(path);
            status = r.status;
            readAs = r.amounts[2];
        } else if (file == QStringLiteral("PHB")) {
            lines << PHBLine(101, "现金", 1, 0).text() << PHBLine(102, "银行存款", 0, 1).text();
            // The debit begins at byte 30 and the credit at byte 50, but QString counts
            // characters. The four characters of the name fill eight bytes, so the fields begin at
            // characters 26 and 46.
            QString second = lines[1];
            // After the name's four characters (8 bytes), as the editor lays it out: by bytes.
            second.replace(30 + 20 * field - 4, 20, Blanks(20 - common::ByteLen(typed)) + typed);
            lines[1] = second;
            ledrintest::writeAll(path, ledrintest::Lines(lines));
            const PHBRead r = ReadPHB(path);
            status = r.status;
            // A refused file may return fewer lines, so the second one is touched only when it
            // exists.
            readAs = r.lines.size() == 2 ? (field == 0 ? r.lines[1].JieFang : r.lines[1].DaiFang) : QString();
        } else {
            const YuEJiLu record{"A01", "1", "1", "1", "甲公司"};
            lines << YingShouYingFuRecordLine(record, false).text() << YingShouYingFuRecordLine(record, false).text();
            // Ten bytes of code are followed by three amounts of 20 bytes each, so the balance
            // (field 2) begins at 50. The code is plain ASCII, so characters and bytes agree up to
            // there.
            lines[1].replace(10 + 20 * field, 20, Blanks(20 - common::ByteLen(typed)) + typed);
            ledrintest::writeAll(path, ledrintest::Lines(lines));
            const BalanceRead r = ReadBalanceFile(path);
            status = r.status;
            if (r.records.size() == 2)
                readAs = QStringList{r.records[1].JieFangLeiJi, r.records[1].DaiFangLeiJi, r.records[1].YuE}[field];
        }
        if (says.isEmpty()) {
            QVERIFY2(status, qPrintable(status.error));
            // The blank is taken out of the typed text before comparing, so "- 50" must have been
            // read as -50.
            QCOMPARE(common::LeadingNumber(readAs), common::LeadingNumber(QString(typed).remove(QLatin1Char(' '))));
            return;
        }
        QVERIFY(!status);
        const int line = file == QStringLiteral("损益表本年累计数") ? 3 : 2;  // after the heading there
        // Both texts go into one arg call, which replaces the two places at once; a percent sign
        // in a typed text could otherwise be taken for a place to fill. For the first row the
        // message must contain 第2行的余额“5,000.00”.
        QVERIFY2(status.error.contains(path) && status.error.contains(QStringLiteral("第%1行的%2“%3”").arg(line).arg(says, typed)),
                 qPrintable(status.error));
    }

    // A line cut short inside a field is refused, naming the file, the line and its length,
    // where it would read as what is left of it ("50" of "5000.00").
    void linesCutShort_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("whole");  // the line as written
        QTest::addColumn<int>("keep");       // bytes left of it
        QTest::addColumn<int>("layout");  // as the message names it
        const QString a01 = YingShouYingFuRecordLine({"A01", "", "", "5000", "甲公司"}, false).text();
        // The balance takes bytes 50 to 69 of the 170, so 64 bytes end inside it.
        QTest::newRow("YSK inside the balance") << "YSK" << a01 << 64 << 170;
        // Here all the amounts are whole and just two bytes at the end of the name field are gone.
        // The line is refused all the same, because the length of the whole layout counts.
        QTest::newRow("YFK inside the name") << "YFK" << a01 << 168 << 170;
        const QString opening = opening::OpeningLine({"1131", "应收账款", {"0.5", "", "1500"}}, opening::LineKind::MingXi).text();
        QTest::newRow("MXZ of the opening window, inside the balance")
            << "MXZ" << opening << 60 << 170;
        QTest::newRow("PHB inside the credit") << "PHB" << PHBLine(202, "应付票据", 0, 250).text() << 68 << 70;
        // Element 1 is the first item after the heading. Its amount fills bytes 17 to 44, so
        // keeping 43 bytes loses the last two.
        QTest::newRow("year to date inside the amount")
            << "损益表本年累计数" << SunYiLeiJiLines(std::vector<QString>(18, QStringLiteral("30000")), false)[1] << 43 << 47;
    }
    void linesCutShort()
    {
        QFETCH(QString, file);
        QFETCH(QString, whole);
        QFETCH(int, keep);
        QFETCH(int, layout);
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(file);
        const QString cut = common::LeftGbkBytes(whole, keep);
        // Cutting inside a two-byte character would give another length than asked for, and the
        // byte count expected in the message would then be wrong.
        QCOMPARE(common::ByteLen(cut), keep);
        // The cut line stands between whole ones, so the refusal cannot depend on its being the
        // first or the last line of the file.
        QStringList lines{whole, cut, whole};
        common::FileStatus status;
        if (file == QStringLiteral("损益表本年累计数")) {
            lines.prepend(SunYiLeiJiLines({}, false).first());
            ledrintest::writeAll(path, ledrintest::Lines(lines));
            status = ReadSunYiLeiJi(path).status;
        } else {
            ledrintest::writeAll(path, ledrintest::Lines(lines));
            status = file == QStringLiteral("PHB") ? ReadPHB(path).status : ReadBalanceFile(path).status;
        }
        // A missing file would fail the status as well, so notFound must be false to show that the
        // file was opened and refused.
        QVERIFY(!status && !status.notFound);
        QVERIFY2(status.error.contains(path)
                     && status.error.contains(QStringLiteral("第%1行只有%2个字节，短于规定的%3个字节")
                                                  .arg(file == QStringLiteral("损益表本年累计数") ? 3 : 2)
                                                  .arg(keep)
                                                  .arg(layout)),
                 qPrintable(status.error));
    }

    // The reproducer: "5,000.00" as March's receivable balance is refused when April's ledger
    // loads it, where its leading number would have carried 5.
    void loaderRefusesTheBalance()
    {
        // The folder is made for March, the month that ShangQi names below, because the loader
        // takes last month's balances from there.
        ledrintest::ProgramFolder folder(QStringLiteral("2027年3月"));
        LedrinState state;
        state.BenQi = QStringLiteral("2027年4月");
        state.ShangQi = QStringLiteral("2027年3月");
        // The company lists begin at slot 0 and end with a blank entry that YingShouGongSiShu does
        // not count, unlike the chart of accounts, where slot 0 is blank.
        state.YingShouGongSiDaiHao = {"A01", ""};
        state.YingShouGongSiMingCheng = {"甲公司", ""};
        state.YingShouGongSiShu = 1;
        const QString ysk = folder.period(QStringLiteral("YSK"));
        // The line is laid out by hand to its full length: 10 bytes of code, 40 of blank amounts,
        // 20 of balance and 100 of name, 170 in all. The refusal can therefore only come from the
        // amount and not from the length.
        ledrintest::writeAll(ysk, ledrintest::gbk(Blanks(7) + "A01" + Blanks(40) + Blanks(12) + "5,000.00" + Blanks(100)
                                                  + "\r\n"));
        BalanceTable table;
        const common::FileStatus s = LoadShangQiYingShou(state, table);
        QVERIFY(!s && !s.notFound);
        // The loader must pass on the reader's message with the path and the line, so the
        // bookkeeper knows which month's file to correct.
        QVERIFY2(s.error.contains(ysk) && s.error.contains(QStringLiteral("第1行的余额“5,000.00”")), qPrintable(s.error));
    }
};

QTEST_GUILESS_MAIN(TestHandEditedAmounts)
#include "test_hand_edited_amounts.moc"
