#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/file_io.h"
#include "common/gbk.h"
#include "test_support.h"

using namespace ledrintest;

namespace {
VoucherStore currentStore()
{
    LedrinState s;
    s.BenQi = QStringLiteral("2027年4月");
    return VoucherStore::Current(s);
}

PingZhengHang row(const QString& code, const QString& name, const QString& debit, const QString& credit,
                  const QString& company = QString())
{
    return PingZhengHang{code, name, debit, credit, company};
}

// Voucher 4 of the three-voucher fixture: 1.00 from 现金 to 银行.
PingZheng fourth()
{
    PingZheng v;
    v.LuRuHao = 4;
    v.RiQi = 301;
    v.Hang = {row("101", QStringLiteral("现金"), "1.00", ""), row("102", QStringLiteral("银行"), "", "1.00")};
    v.JieFangZongJi = v.DaiFangZongJi = 1;
    return v;
}
}  // namespace

class TestVoucherStore : public QObject {
    Q_OBJECT
private slots:
    void readsTheStore()
    {
        ProgramFolder pf;
        writeAll(pf.period("SR"), fixture("sr_three_vouchers"));
        const VoucherStore store = currentStore();
        QCOMPARE(store.SRPath(), pf.period("SR"));
        const VoucherRead r = store.Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.vouchers.size(), size_t(3));
        QVERIFY(!readAll(pf.period("SR")).contains("\r\n\r\n"));  // packed before reading

        const PingZheng& a = r.vouchers[0];
        QCOMPARE(a.HangShu(), 2);
        QCOMPARE(a.LuRuHao, 1);
        QCOMPARE(a.Month(), 3);
        QCOMPARE(a.Day(), 15);
        QCOMPARE(a.Line, 1);
        QCOMPARE(a.Hang[0].DaiHao, QStringLiteral("101"));
        QCOMPARE(a.Hang[0].KeMu, QStringLiteral("现金"));
        QCOMPARE(a.Hang[0].JieFang, QStringLiteral("100.00"));
        QCOMPARE(a.Hang[0].DaiFang, QString());
        QCOMPARE(a.Hang[1].KeMu, QStringLiteral("银行存款"));
        QCOMPARE(a.Hang[1].DaiFangValue(), 100.0);
        QCOMPARE(a.JieFangZongJi, 100.0);

        const PingZheng& b = r.vouchers[1];
        QCOMPARE(b.Line, 5);
        QCOMPARE(b.RiQi, 320);
        QCOMPARE(b.HangShu(), 3);
        QCOMPARE(b.Hang[0].DaiHaoValue(), 122);
        QCOMPARE(b.Hang[0].GongSiDaiHao, QStringLiteral("A01"));  // after a name of three Chinese characters
        QCOMPARE(b.Hang[0].JieFangValue(), 1234.5);
        QCOMPARE(b.Hang[2].DaiHao, QStringLiteral("2211"));
        QCOMPARE(b.DaiFangZongJi, 1234.5);

        const PingZheng& c = r.vouchers[2];
        QCOMPARE(c.Hang[0].JieFang, QStringLiteral(".50"));
        QCOMPARE(c.Hang[0].JieFangValue(), 0.5);
        QCOMPARE(c.DaiFangZongJi, 0.5);

        QCOMPARE(store.NextLuRuHao(), 4);
    }

    void nextNumberOfEmptyAndMissingStores()
    {
        ProgramFolder pf;
        const VoucherStore store = currentStore();
        QVERIFY(store.Read().status.notFound);
        QCOMPARE(store.NextLuRuHao(), 1);
        QVERIFY(!QFile::exists(pf.period("SR")));  // reading creates nothing
        writeAll(pf.period("SR"), "");
        QVERIFY(store.Read().status);
        QCOMPARE(store.NextLuRuHao(), 1);
        writeAll(pf.period("SR"), "\r\n   \r\n");
        QCOMPARE(store.NextLuRuHao(), 1);
    }

    void malformedVoucherIsReportedWithItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("readBefore");
        const QByteArray first = fixture("sr_three_vouchers").left(fixture("sr_three_vouchers").indexOf("\r\n\r\n") + 2);
        // The second voucher claims three rows and has two: its trailer is not a row.
        QTest::newRow("row count too large") << fixture("sr_short_voucher") << 8 << 1;
        // An entry number 0 is written as nothing: the header has two numbers.
        QTest::newRow("header without entry number") << QByteArray(first).replace("2     1     0315", "2          0315") << 1 << 0;
        QTest::newRow("row count above eight") << first + "9     2     0316\r\n" << 5 << 1;
        QTest::newRow("month 13") << first + "2     2     1316\r\n" << 5 << 1;
        QTest::newRow("file ends inside a voucher") << first + first.left(first.lastIndexOf("100.00     100.00")) << 5 << 1;
        QTest::newRow("trailer missing a total")
            << QByteArray(first).replace("100.00     100.00", "100.00") << 4 << 0;
        // One row fewer than claimed would put the trailer where the next header belongs.
        QTest::newRow("row count too small") << QByteArray(first).replace("2     1     0315", "1     1     0315") << 3 << 0;
    }
    void malformedVoucherIsReportedWithItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(int, readBefore);
        ProgramFolder pf;
        writeAll(pf.period("SR"), bytes);
        const VoucherStore store = currentStore();
        const VoucherRead r = store.Read();
        QVERIFY(!r.status);
        QVERIFY(!r.status.notFound);
        QCOMPARE(r.errorLine, line);
        QVERIFY2(r.status.error.contains(QStringLiteral("第%1行").arg(line)), qPrintable(r.status.error));
        QCOMPARE(r.vouchers.size(), size_t(readBefore));
        QString why;
        QCOMPARE(store.NextLuRuHao(&why), 0);
        QCOMPARE(why, r.status.error);
    }

    void rowsThatCannotBeReadBackAreRefused_data()
    {
        QTest::addColumn<PingZhengHang>("hang");
        QTest::addColumn<QString>("reason");  // empty: accepted
        const QString four = QStringLiteral("银行存款");
        // After a name of four Chinese characters every later field can hold 16 characters.
        QTest::newRow("amount of 16 after four Chinese") << row("102", four, "1234567890123.00", "") << "";
        QTest::newRow("amount of 17 after four Chinese") << row("102", four, "12345678901234.00", "") << QStringLiteral("借方");
        QTest::newRow("company code of 17 after four")
            << row("122", four, "", "5.00", "ABCDEFGHIJKLMNOPQ") << QStringLiteral("公司代号");
        QTest::newRow("amount of 20 after an ASCII name") << row("102", "cash", "12345678901234567.00", "") << "";
        QTest::newRow("code wider than 10") << row("12345678901", "cash", "1.00", "") << QStringLiteral("代号");
        QTest::newRow("code not digits") << row("10A", "cash", "1.00", "") << QStringLiteral("代号");
        QTest::newRow("no code") << row("", "cash", "1.00", "") << QStringLiteral("代号");
        QTest::newRow("name wider than 20") << row("101", QStringLiteral("一二三四五六七八九十一"), "1.00", "")
                                            << QStringLiteral("科目");
        QTest::newRow("name not GBK") << row("101", QStringLiteral("现金😀"), "1.00", "") << QStringLiteral("科目");
    }
    void rowsThatCannotBeReadBackAreRefused()
    {
        QFETCH(PingZhengHang, hang);
        QFETCH(QString, reason);
        QString line;
        const QString why = VoucherStore::FormatRow(hang, 2, line);
        if (reason.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QCOMPARE(common::ByteLen(line), 90);
            // ... and it reads back whole.
            PingZheng v;
            v.LuRuHao = 1;
            v.RiQi = 301;
            v.Hang = {hang};
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            const VoucherRead r = VoucherStore::Parse(lines, "SR");
            QVERIFY(r.status);
            QCOMPARE(r.vouchers[0].Hang[0].JieFang, hang.JieFang);
            QCOMPARE(r.vouchers[0].Hang[0].DaiFang, hang.DaiFang);
            QCOMPARE(r.vouchers[0].Hang[0].KeMu, hang.KeMu);
        } else {
            QVERIFY(why.startsWith(QStringLiteral("第3行")));
            QVERIFY2(why.contains(reason), qPrintable(why));
        }
    }

    void writesTheVoucherLayout()
    {
        PingZheng v;
        v.LuRuHao = 15;
        v.RiQi = 1207;
        v.Hang = {row("122", QStringLiteral("应收款"), ".50", "", "A01"), row("501", "x", "", ".50")};
        v.JieFangZongJi = 0.5;
        v.DaiFangZongJi = 0.5;
        QStringList lines;
        QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
        QByteArray bytes;
        QVERIFY(common::EncodeLines(lines, bytes));
        QCOMPARE(bytes, QByteArray("2     15     1207\r\n"
                                   "       122              \xd3\xa6\xca\xd5\xbf\xee"
                                   "                 .50                                     A01\r\n"
                                   "       501                   x                                     .50"
                                   "                    \r\n"
                                   ".50     .50\r\n"));
        v.LuRuHao = 0;  // would be written as nothing
        QVERIFY(!VoucherStore::FormatVoucher(v, lines).isEmpty());
    }

    void taxJournal()
    {
        ProgramFolder pf;
        const VoucherStore store = currentStore();
        QVERIFY(store.ReadTaxJournal().status.notFound);
        writeAll(pf.period("JX"), "298:1234.50\r\n\r\n299:100\r\n298:500\r\nabc:7\r\n299:0.1\r\n299:0.2\r\n");
        const TaxJournal t = store.ReadTaxJournal();
        QVERIFY(t.status);
        QCOMPARE(t.JinXiangShuiJin, 1734.5);
        QCOMPARE(t.XiaoXiangShuiJin, 100.3);
    }

    // The pack cannot rewrite SR (a full disk): the read skips the blank lines in memory and
    // counts lines as the file holds them, so a reported line is the one the editor shows.
    void blankLinesAreSkippedWhenThePackCannotWrite()
    {
        ProgramFolder pf;
        const QByteArray three = fixture("sr_three_vouchers");
        const int physical = int(three.count("\r\n")) + 1;  // the line after the fixture
        const int blanks = int(three.count("\r\n\r\n"));
        for (const bool fullDisk : {true, false}) {
            writeAll(pf.period("SR"), three + "9     4     0316\r\n");
            const QByteArray before = readAll(pf.period("SR"));
            if (fullDisk)
                common::faults::FailNth(common::faults::Op::Write, 1);
            const VoucherRead r = currentStore().Read();
            common::faults::Reset();
            QCOMPARE(r.vouchers.size(), size_t(3));
            QCOMPARE(r.vouchers[1].Line, fullDisk ? 6 : 5);
            QCOMPARE(r.errorLine, fullDisk ? physical : physical - blanks);
            QVERIFY2(r.status.error.contains(QStringLiteral("第%1行").arg(r.errorLine)), qPrintable(r.status.error));
            QCOMPARE(readAll(pf.period("SR")) == before, fullDisk);
        }
    }

    // Line ends of every kind, a CR inside a line, and a byte that is not GBK: the reading rule
    // sees the lines SplitLines sees, and a bad byte anywhere is reported before any malformed
    // voucher (with no vouchers at all).
    void lineEndsAndBadBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("vouchers");   // read before any error
        QTest::addColumn<QString>("error");  // what the message holds; "" when the store reads
        const QByteArray three = fixture("sr_three_vouchers");
        const QByteArray first = three.left(three.indexOf("\r\n\r\n") + 2);
        QTest::newRow("CR LF") << three << 3 << QString();
        QTest::newRow("LF only") << QByteArray(three).replace("\r\n", "\n") << 3 << QString();
        QTest::newRow("CR only") << QByteArray(three).replace("\r\n", "\r") << 3 << QString();
        QByteArray mixed = three;
        mixed.replace(mixed.indexOf("\r\n"), 2, "\r").replace(mixed.lastIndexOf("\r\n"), 2, "\n");
        QTest::newRow("mixed") << mixed << 3 << QString();
        // A CR after the code of the first row cuts it in two: the second piece is no row.
        QByteArray cut = first;
        cut.insert(first.indexOf("101") + 13, '\r');
        QTest::newRow("CR inside a row") << cut << 0 << QStringLiteral("第3行应是录入号1凭证的第2行分录");
        QTest::newRow("bad byte after a malformed voucher")
            << first + "9     2     0316\r\n" + QByteArray(first).replace("\xcf\xd6", "\xcf\xff") << 0
            << QStringLiteral("/SR”第7行：第27个字节不是有效的GBK编码");
    }
    void lineEndsAndBadBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, vouchers);
        QFETCH(QString, error);
        ProgramFolder pf;
        writeAll(pf.period("SR"), bytes);
        const VoucherRead r = currentStore().Read();
        QCOMPARE(int(r.vouchers.size()), vouchers);
        QCOMPARE(r.status.ok, error.isEmpty());
        QVERIFY2(r.status.error.contains(error), qPrintable(r.status.error));
        QString why;
        QCOMPARE(currentStore().NextLuRuHao(&why), error.isEmpty() ? 4 : 0);
        QCOMPARE(why, r.status.error);
        if (vouchers == 3) {
            QCOMPARE(r.vouchers[1].Line, 5);
            QCOMPARE(r.vouchers[1].Hang[0].GongSiDaiHao, QStringLiteral("A01"));
        }
    }

    // Rows that do not add up to their trailer, or that are shorter than the layout, still read
    // (the store must stay savable) but carry a warning naming the file and the line.
    void vouchersThatDoNotAddUpAreWarned_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("warned");  // texts each warning holds, in order
        const QByteArray three = fixture("sr_three_vouchers");
        const QByteArray first = three.left(three.indexOf("\r\n\r\n") + 2);
        const QByteArray row2 = first.mid(first.indexOf("\r\n", first.indexOf("101")) + 2, 90);
        QTest::newRow("well formed") << three << QStringList();
        // A letter O typed for a zero reads as 1.
        QByteArray letterO = first;
        letterO.replace(letterO.indexOf("100.00"), 6, "1O0.00");  // the first row's debit
        QTest::newRow("amount 1O0.00") << letterO
                                       << QStringList{QStringLiteral("第1行起的凭证（录入号1）：分录借方合计1，与合计行的100不符")};
        QTest::newRow("row cut short after its code")
            << QByteArray(first).replace(row2, row2.left(10))
            << QStringList{QStringLiteral("第3行：录入号1凭证的第2行分录只有10个字节"), QStringLiteral("分录贷方合计0，与合计行的100不符")};
    }
    void vouchersThatDoNotAddUpAreWarned()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, warned);
        ProgramFolder pf;
        writeAll(pf.period("SR"), bytes);
        const VoucherRead r = currentStore().Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.warnings.size(), warned.size());
        for (qsizetype i = 0; i < warned.size(); ++i) {
            QVERIFY2(r.warnings[i].contains(warned[i]) && r.warnings[i].contains(pf.period("SR")), qPrintable(r.warnings[i]));
        }
        QCOMPARE(currentStore().NextLuRuHao(), int(r.vouchers.size()) + 1);
    }

    // Rows are cut at character positions, so each Chinese character of a name moves the later
    // fields one byte on. An old store's row whose amount is too long for that (12,345,678.90
    // after a name of ten characters would read as a debit of 1 and a credit of 2,345,678.90)
    // is read by the bytes of its layout; a row that neither cut reads whole (an amount typed
    // past its field) is read as the rule cuts it and named, with the row as stored.
    void rowsCutInsideAText()
    {
        ProgramFolder pf;
        const QByteArray s20(20, ' ');
        const QByteArray sr = "2     1     0315\r\n"
                              "       101" + QByteArray(16, ' ') + "Cash" + QByteArray(17, ' ') + "1234.00" + QByteArray(16, ' ') + s20 + "\r\n"
                              "       102" + QByteArray(12, ' ') + gbk("银行存款") + s20 + QByteArray(13, ' ') + "1234.00" + s20 + "\r\n"
                              "1234.00     1234.00\r\n"
                              "2     2     0316\r\n"
                              "     22101" + gbk("应交税金－应交增值税") + s20 + QByteArray(9, ' ') + "12345678.90" + s20 + "\r\n"
                              "      1001" + QByteArray(16, ' ') + gbk("现金") + QByteArray(9, ' ') + "12345678.90" + s20 + s20 + "\r\n"
                              "12345678.90     12345678.90\r\n";
        writeAll(pf.period("SR"), sr);
        const VoucherRead r = currentStore().Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.vouchers.size(), size_t(2));
        const PingZhengHang& tax = r.vouchers[1].Hang[0];
        QCOMPARE(tax.KeMu, QStringLiteral("应交税金－应交增值税"));
        QCOMPARE(tax.JieFang, QString());
        QCOMPARE(tax.DaiFang, QStringLiteral("12345678.90"));
        QCOMPARE(r.vouchers[1].Hang[1].JieFang, QStringLiteral("12345678.90"));

        const PingZhengHang& cash = r.vouchers[0].Hang[0];
        QCOMPARE(cash.JieFang, QStringLiteral("123"));
        QCOMPARE(cash.DaiFang, QStringLiteral("4.00"));
        QCOMPARE(r.notWhole, QStringList{QStringLiteral("凭证库文件“%1”第2行：录入号1凭证第1行分录“101 Cash 1234.00”的栏位切在文字中间，"
                                                        "读作借方123、贷方4.00")
                                             .arg(pf.period("SR"))});
    }

    // A hand-edited amount that is not a plain number is read by its leading number as another
    // amount: the row is named with the field as stored and the figure read. What the save
    // writes (and a hand-typed plain number) is not named.
    void amountsThatAreNotNumbers_data()
    {
        QTest::addColumn<QByteArray>("debit");
        QTest::addColumn<QString>("named");  // empty: read as it stands, not named
        QTest::newRow("thousands separator") << QByteArray("1,000.00") << "借方“1,000.00”不是金额，读作借方1.00";
        QTest::newRow("exponent") << QByteArray("1e3") << "借方“1e3”不是金额，读作借方1.00";
        QTest::newRow("letter O for zero") << QByteArray("10OO.00") << "借方“10OO.00”不是金额，读作借方10.00";
        QTest::newRow("unit after it") << gbk("1000元") << "借方“1000元”不是金额，读作借方1,000.00";
        QTest::newRow("plus sign") << QByteArray("+1000.00") << "借方“+1000.00”不是金额，读作借方1,000.00";
        QTest::newRow("as the save writes it") << QByteArray("1000.00") << "";
        QTest::newRow("red ink") << QByteArray("-1000.00") << "";
        QTest::newRow("below one") << QByteArray(".50") << "";
        QTest::newRow("typed without decimals") << QByteArray("1000") << "";
    }
    void amountsThatAreNotNumbers()
    {
        QFETCH(QByteArray, debit);
        QFETCH(QString, named);
        ProgramFolder pf;
        const QByteArray s20(20, ' ');
        const QByteArray row = "       122" + QByteArray(16, ' ') + "Bill" + QByteArray(20 - debit.size(), ' ') + debit + s20
                               + QByteArray(17, ' ') + "A01";
        writeAll(pf.period("SR"), "2     1     0315\r\n" + row + "\r\n"
                                      "       501" + QByteArray(14, ' ') + "Income" + s20 + QByteArray(13, ' ') + "1000.00" + s20 + "\r\n"
                                      "1000.00     1000.00\r\n");
        const VoucherRead r = currentStore().Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.vouchers.size(), size_t(1));
        if (named.isEmpty()) {
            QCOMPARE(r.notWhole, QStringList());
            return;
        }
        QString stored;
        common::FromGbk(debit, stored);
        QCOMPARE(r.notWhole, QStringList{QStringLiteral("凭证库文件“%1”第2行：录入号1凭证第1行分录“122 Bill %2 A01”的%3、贷方0.00")
                                             .arg(pf.period("SR"), stored, named)});
    }

    // A write-protected JX refuses the save before anything is written, and the message says
    // only that: SR was never touched, so nothing about restoring it.
    void writeProtectedTaxJournal()
    {
        ProgramFolder pf;
        QByteArray three = fixture("sr_three_vouchers");
        three.replace("\r\n\r\n", "\r\n");
        writeAll(pf.period("SR"), three);
        writeAll(pf.period("JX"), "298:5\r\n");
        QVERIFY(QFile::setPermissions(pf.period("JX"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const PingZheng v = fourth();
        const common::FileStatus s = currentStore().Append(v, {"298:1"});
        QVERIFY(!s);
        QVERIFY2(s.error.contains(pf.period("JX")) && s.error.contains(QStringLiteral("只读")), qPrintable(s.error));
        QVERIFY2(!s.error.contains(QStringLiteral("恢复")) && !s.error.contains(pf.period("SR")), qPrintable(s.error));
        QCOMPARE(readAll(pf.period("SR")), three);
        // Without tax lines the journal is not written to, and the voucher is saved.
        QVERIFY(currentStore().Append(v, {}));
        QCOMPARE(currentStore().NextLuRuHao(), 5);
    }

    void failedTaxAppendUndoesTheVoucher()
    {
        ProgramFolder pf;
        writeAll(pf.period("SR"), fixture("sr_three_vouchers"));
        const QByteArray before = readAll(pf.period("SR"));
        QVERIFY(QDir().mkdir(pf.period("JX")));  // JX cannot be opened for appending
        const common::FileStatus s = currentStore().Append(fourth(), {"298:1"});
        QVERIFY(!s);
        QVERIFY(!s.error.isEmpty());
        QCOMPARE(readAll(pf.period("SR")), before);
    }
};

QTEST_GUILESS_MAIN(TestVoucherStore)
#include "test_voucher_store.moc"
