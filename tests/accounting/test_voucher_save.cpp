/*
 * Drives SaveVoucher with typed voucher drafts and checks both the SaveResult it returns and the
 * exact bytes left in the period's two files: SR, which receives the vouchers, and JX, which
 * receives the tax lines. The expected bytes are built by hand from GBK text and runs of blanks,
 * so a shift of one column fails a comparison. A ProgramFolder has to exist before a save, since
 * its paths are where the results are read back. The entry number is taken from what SR already
 * holds, so tests that need a later number fill SR first. Refused saves are checked by comparing
 * the files with their earlier content.
 */
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_save.h"
#include "accounting/workbench/voucher_store.h"
#include "platform/clock.h"
#include "test_support.h"

using namespace ledrintest;

// QTest::addColumn and QFETCH carry values in a QVariant, so a draft can be a column of a data
// table only once its type is declared here.
Q_DECLARE_METATYPE(VoucherDraft)

namespace {
// Blanks for right-aligned fields: a row is a code of 10 bytes followed by name, debit, credit and
// company of 20 bytes each, 90 in all. The code 101 therefore takes sp(7), and 100.00 takes
// sp(14).
QByteArray sp(int n) { return QByteArray(n, ' '); }
// Widths are counted in GBK bytes, two for a Chinese character: this name fills 4 of its 20 bytes
// and is preceded by 16 blanks, the next one fills 8 and is preceded by 12.
const QByteArray kXianJin("\xcf\xd6\xbd\xf0");                  // 现金
const QByteArray kYinHang("\xd2\xf8\xd0\xd0\xb4\xe6\xbf\xee");  // 银行存款

LedrinState state(const QString& benQi = QStringLiteral("2027年4月"))
{
    LedrinState s;
    s.BenQi = benQi;
    return s;
}

// 100 debit on 现金 against 100 credit on 银行存款, as the grid shows it after typing.
VoucherDraft cashToBank(const QString& day = QStringLiteral("12"))
{
    VoucherDraft d;
    d.HangShuAnswer = QStringLiteral("2");
    d.RiQi = day;
    d.Rows[0] = {"101", QStringLiteral("现金"), "100.00", "", ""};
    // Typed without decimals; the row written to SR must still show 100.00.
    d.Rows[1] = {"102", QStringLiteral("银行存款"), "", "100", ""};
    d.Label15 = "298:";
    d.Label16 = "299:";
    return d;
}

// The example voucher's lines, laid out by hand: header, two rows, trailer.
QByteArray cashToBankBytes(const QByteArray& header)
{
    // The header differs between tests in number and date, so the caller passes it: row count,
    // entry number, then month and day as four digits, five blanks apart. The trailer holds the
    // debit total and the credit total.
    return header + "\r\n"
        + sp(7) + "101" + sp(16) + kXianJin + sp(14) + "100.00" + sp(20) + sp(20) + "\r\n"
        + sp(7) + "102" + sp(12) + kYinHang + sp(20) + sp(14) + "100.00" + sp(20) + "\r\n"
        + "100.00     100.00\r\n";
}
}  // namespace

class TestVoucherSave : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after a test function even when a check failed and returned early, so a
    // fixed clock can't leak into the next test.
    void cleanup() { platform::Clock::reset(); }

    void savesTheExampleVoucher()
    {
        ProgramFolder pf;
        const SaveResult r = SaveVoucher(state(), cashToBank());
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.message, QStringLiteral("恭喜你存盘成功!"));
        QCOMPARE(r.title, QStringLiteral("Fenmark"));
        QCOMPARE(r.LuRuHao, 1);
        QCOMPARE(r.NextLuRuHao, 2);
        QVERIFY(r.totalsShown);
        QCOMPARE(r.JieFangZongJi, 100.0);
        // The period is April, so the header says month 03; with day 12 that gives 0312.
        QCOMPARE(readAll(pf.period("SR")), cashToBankBytes("2     1     0312"));
        QCOMPARE(readAll(pf.period("JX")), QByteArray());  // created empty: both tax captions are empty
    }

    void taxRowAndEmptyDay()
    {
        ProgramFolder pf;
        // Occupies entry number 1 and leaves JX empty, so the second save must get number 2 and JX
        // must end up holding just that save's tax line.
        QVERIFY(SaveVoucher(state(), cashToBank()).saved);
        VoucherDraft d;
        d.HangShuAnswer = "2";
        d.Rows[0] = {"221", QStringLiteral("应交税金"), "1,234.50", "", ""};
        d.Rows[1] = {"101", QStringLiteral("现金"), "", "1,234.50", ""};
        d.Label15 = "298:1234.50";
        d.Label16 = "299:0";  // an amount of 0 is not journalled
        const SaveResult r = SaveVoucher(state(), d);
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.LuRuHao, 2);
        const QByteArray sr = readAll(pf.period("SR"));
        // No day was typed, so the date is 0300. The thousands separator of 1,234.50 is dropped in
        // the rows and in the trailer, leaving 7 bytes after 13 blanks.
        QVERIFY(sr.endsWith("2     2     0300\r\n" + sp(7) + "221" + sp(12) + gbk(QStringLiteral("应交税金")) + sp(13)
                            + "1234.50" + sp(20) + sp(20) + "\r\n" + sp(7) + "101" + sp(16) + kXianJin + sp(20) + sp(13)
                            + "1234.50" + sp(20) + "\r\n1234.50     1234.50\r\n"));
        QCOMPARE(readAll(pf.period("JX")), QByteArray("298:1234.50\r\n"));
    }

    void monthComesFromThePeriod_data()
    {
        QTest::addColumn<QString>("benQi");
        QTest::addColumn<int>("month");
        // The month is the one before the period's, so 1 wraps to 12 rather than becoming 0; 0 is
        // the result when no month can be read.
        QTest::newRow("January carries December") << QStringLiteral("2027年1月") << 12;
        QTest::newRow("April carries March") << QStringLiteral("2027年4月") << 3;
        QTest::newRow("December") << QStringLiteral("2026年12月") << 11;
        QTest::newRow("no month in the name") << QStringLiteral("x") << 0;
    }
    void monthComesFromThePeriod()
    {
        QFETCH(QString, benQi);
        QFETCH(int, month);
        QCOMPARE(VoucherMonth(benQi), month);
    }

    void januaryVoucherCarriesTwelve()
    {
        // The program runs past the month's end: the period is still January's, today is in
        // February; the voucher belongs to December all the same.
        platform::Clock::setFixed(QDateTime(QDate(2027, 2, 1), QTime(0, 0, 30)));
        ProgramFolder pf(QStringLiteral("2027年1月"));
        QVERIFY(SaveVoucher(state(QStringLiteral("2027年1月")), cashToBank(QStringLiteral("7"))).saved);
        // Day 7 is padded to two digits, giving 1207.
        QCOMPARE(readAll(pf.period("SR")), cashToBankBytes("2     1     1207"));
    }

    void centsBalanceAndUncountedRows()
    {
        ProgramFolder pf;
        VoucherDraft d;
        d.HangShuAnswer = "3";
        d.RiQi = "5";
        // In binary floating point 0.1 + 0.2 is not equal to 0.3, so comparing raw sums would
        // refuse this voucher; the balance has to hold in cents.
        d.Rows[0] = {"101", "a", "0.1", "", ""};
        d.Rows[1] = {"101", "a", ".2", "", ""};
        d.Rows[2] = {"102", "b", "", "0.3", ""};
        // If this row were counted, the debits would be 999.30 against 0.30. It must reach neither
        // the totals nor the file.
        d.Rows[3] = {"501", "c", "999", "", ""};  // typed but not counted
        const SaveResult r = SaveVoucher(state(), d);
        QVERIFY2(r.saved, qPrintable(r.message));
        // Amounts below one are written without a leading zero: .10 is 3 bytes after 17 blanks.
        const QByteArray expected = "3     1     0305\r\n"
            + sp(7) + "101" + sp(19) + "a" + sp(17) + ".10" + sp(20) + sp(20) + "\r\n"
            + sp(7) + "101" + sp(19) + "a" + sp(17) + ".20" + sp(20) + sp(20) + "\r\n"
            + sp(7) + "102" + sp(19) + "b" + sp(20) + sp(17) + ".30" + sp(20) + "\r\n"
            + ".30     .30\r\n";
        QCOMPARE(readAll(pf.period("SR")), expected);
    }

    void rowCountAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("n");
        // Halves go to the even neighbour. 2.5 and 3.5 are both needed: rounding up would give 3
        // for the first, cutting off would give 3 for the second.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        QTest::newRow("empty or Cancel") << "" << 0;
        QTest::newRow("blanks around") << " 8 " << 8;
        QTest::newRow("leading number") << "3行" << 3;
        // Too large for a 32-bit int; the answer becomes 0, not a wrapped number that might pass
        // as a row count.
        QTest::newRow("huge") << "99999999999" << 0;
    }
    void rowCountAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, n);
        QCOMPARE(HangShuFromAnswer(answer), n);
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<VoucherDraft>("draft");
        QTest::addColumn<QString>("message");
        // Tells how far the save got: a row count out of range is refused before the totals are
        // shown, the other refusals come after.
        QTest::addColumn<bool>("totalsShown");
        const QString rowCount = QStringLiteral("行数输入错误!");
        const QString data = QStringLiteral("数据输入错误!");
        const QString column = QStringLiteral("科目列输入错误!");
        VoucherDraft d = cashToBank();
        d.HangShuAnswer = "1";
        QTest::newRow("one row") << d << rowCount << false;
        d.HangShuAnswer = "9";
        QTest::newRow("nine rows") << d << rowCount << false;
        d.HangShuAnswer = "";
        QTest::newRow("Cancel") << d << rowCount << false;
        // The count itself is acceptable, but the third row is empty. The message is the same as
        // for a bad count, yet the totals are already shown.
        d.HangShuAnswer = "3";
        QTest::newRow("last counted row without code") << d << rowCount << true;
        // The draft is reused from case to case, so it is rebuilt here to keep the previous case's
        // fault out of the next one.
        d = cashToBank();
        d.Rows[1].DaiFang = "99";
        QTest::newRow("unbalanced") << d << data << true;
        d = cashToBank();
        d.Rows[1].KeMu = "";
        QTest::newRow("row without name") << d << column << true;
        d = cashToBank();
        d.Rows[0].DaiHao = "";
        QTest::newRow("first row without code") << d << column << true;
        d = cashToBank();
        d.Rows[1].DaiHao = "122";
        QTest::newRow("receivable row without company") << d << QStringLiteral("第2行没有公司代号，凭证未存盘!") << true;
        // Row 2 still has code 122 without a company, so the draft has two faults; the missing
        // name must win.
        d.Rows[0].KeMu = "";
        QTest::newRow("a row without name is named first") << d << column << true;
        d = cashToBank(QStringLiteral("32"));
        QTest::newRow("day 32") << d << QStringLiteral("日期输入错误!") << true;
        // After the four Chinese characters of 银行存款 a 17-character company code would not
        // read back whole.
        d = cashToBank();
        d.Rows[1].GongSiDaiHao = "ABCDEFGHIJKLMNOPQ";
        QTest::newRow("row that cannot be read back") << d << QStringLiteral("第2行公司代号") << true;
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(VoucherDraft, draft);
        QFETCH(QString, message);
        QFETCH(bool, totalsShown);
        ProgramFolder pf;
        // A store with a blank line: even the pack of a read would change its bytes.
        writeAll(pf.period("SR"), fixture("sr_three_vouchers"));
        // JX starts with content so that an appended line or a truncation would both show.
        writeAll(pf.period("JX"), "298:5\r\n");
        const QByteArray sr = readAll(pf.period("SR"));
        const SaveResult r = SaveVoucher(state(), draft);
        QVERIFY(!r.saved);
        // Only the start is compared, which lets the last case name the row and field without
        // repeating the whole reason.
        QVERIFY2(r.message.startsWith(message), qPrintable(r.message));
        QCOMPARE(r.title, QStringLiteral("错误"));
        QCOMPARE(r.totalsShown, totalsShown);
        QCOMPARE(readAll(pf.period("SR")), sr);
        QCOMPARE(readAll(pf.period("JX")), QByteArray("298:5\r\n"));
    }

    // Rows of exactly 122 or 204 need a company code; "0" is the bookkeeper's choice of none.
    void companyOfReceivableAndPayableRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("company");
        // Index into Rows counted from 0, or -1 when no company is missing; the message counts
        // from 1, so 2 is reported as row 3.
        QTest::addColumn<int>("missingRow");
        QTest::newRow("122 with a company") << "122" << "A01" << -1;
        QTest::newRow("122 with 0") << "122" << "0" << -1;
        QTest::newRow("204 without") << "204" << "" << 2;
        QTest::newRow("204 with blanks only") << " 204" << "   " << 2;
        QTest::newRow("1220 is another account") << "1220" << "" << -1;
        QTest::newRow("12 is another account") << "12" << "" << -1;
    }
    void companyOfReceivableAndPayableRows()
    {
        QFETCH(QString, code);
        QFETCH(QString, company);
        QFETCH(int, missingRow);
        ProgramFolder pf;
        VoucherDraft d;
        d.HangShuAnswer = "3";
        d.RiQi = "1";
        d.Rows[0] = {"101", "a", "5", "", ""};
        // A receivable row that does have its company: the check must go on past it to the row
        // under test. Credits 2 and 3 balance the debit of 5, so nothing else can cause a refusal.
        d.Rows[1] = {"122", "b", "", "2", "B7"};
        d.Rows[2] = {code, "c", "", "3", company};
        d.Rows[3] = {"204", "d", "", "", ""};  // not counted
        const SaveResult r = SaveVoucher(state(), d);
        QCOMPARE(r.MissingCompanyRow, missingRow);
        QCOMPARE(r.saved, missingRow < 0);
        if (missingRow >= 0) {
            QCOMPARE(r.message, QStringLiteral("第3行没有公司代号，凭证未存盘!"));
            QVERIFY(!QFile::exists(pf.period("SR")));
        }
    }

    // The number follows the store, not the NextLuRuHao returned by the previous save.
    void entryNumberComesFromTheStore()
    {
        ProgramFolder pf;
        writeAll(pf.period("SR"), fixture("sr_three_vouchers"));
        SaveResult r = SaveVoucher(state(), cashToBank());
        QCOMPARE(r.LuRuHao, 4);
        QCOMPARE(r.NextLuRuHao, 5);
        QVERIFY(readAll(pf.period("SR")).endsWith(cashToBankBytes("2     4     0312")));
        // A voucher typed into the store by hand meanwhile: the next save follows it.
        QFile f(pf.period("SR"));
        QVERIFY(f.open(QIODevice::Append));
        f.write("2     7     0301\r\n       101                   a                 .10                                        \r\n"
                "       102                   b                                     .10                    \r\n.10     .10\r\n");
        // Closing flushes QFile's buffer; without it the next save could read SR before the typed
        // voucher is there.
        f.close();
        r = SaveVoucher(state(), cashToBank());
        // The previous save announced 5, but the store now ends with 7, so the next number is 8
        // and the gap stays.
        QCOMPARE(r.LuRuHao, 8);
    }

    void unreadableStoreGetsNoVoucher()
    {
        ProgramFolder pf;
        writeAll(pf.period("SR"), fixture("sr_short_voucher"));
        const SaveResult r = SaveVoucher(state(), cashToBank());
        QVERIFY(!r.saved);
        QVERIFY2(r.message.contains(QStringLiteral("录入号")) && r.message.contains(QStringLiteral("第8行")),
                 qPrintable(r.message));
        QCOMPARE(readAll(pf.period("SR")), fixture("sr_short_voucher"));
        QVERIFY(!QFile::exists(pf.period("JX")));
    }

    void missingPeriodFolderIsReported()
    {
        ProgramFolder pf;
        // The state names a period other than the one the folder was set up for, so SR has no
        // directory to be created in.
        const SaveResult r = SaveVoucher(state(QStringLiteral("2030年1月")), cashToBank());
        QVERIFY(!r.saved);
        QVERIFY2(r.message.contains(QStringLiteral("SR")), qPrintable(r.message));
        QCOMPARE(r.title, QStringLiteral("错误"));
    }
};

// The tests need no window, so a QCoreApplication is enough. The moc include below is required
// because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVoucherSave)
#include "test_voucher_save.moc"
