// Voucher numbers by date, and the table that finds them by entry number.
#include "test_support.h"

#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"

#include <QTest>

namespace {

// Vouchers of two rows each, with the given entry numbers and dates.
std::vector<PingZheng> Vouchers(const QList<int>& luRuHao, const QList<int>& riQi)
{
    std::vector<PingZheng> out;
    for (qsizetype i = 0; i < luRuHao.size(); ++i) {
        PingZheng v;
        v.LuRuHao = luRuHao.at(i);
        v.RiQi = riQi.at(i);
        v.Hang = {PingZhengHang{"101", "现金", "100.00", "", ""}, PingZhengHang{"102", "银行存款", "", "100.00", ""}};
        v.JieFangZongJi = 100;
        v.DaiFangZongJi = 100;
        out.push_back(v);
    }
    return out;
}

QList<int> Numbers(const std::vector<PingZheng>& vouchers)
{
    const std::vector<int> n = NumberVouchers(vouchers);
    return QList<int>(n.begin(), n.end());
}

}  // namespace

class TestVoucherNumbers : public QObject {
    Q_OBJECT
private slots:
    void numberedByDateStably_data()
    {
        QTest::addColumn<QList<int>>("dates");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("later first") << QList<int>{320, 315, 315} << QList<int>{3, 1, 2};
        QTest::newRow("one date: file order") << QList<int>{105, 105, 105, 105} << QList<int>{1, 2, 3, 4};
        QTest::newRow("december last") << QList<int>{1231, 101, 1130} << QList<int>{3, 1, 2};
        QTest::newRow("none") << QList<int>{} << QList<int>{};
    }
    void numberedByDateStably()
    {
        QFETCH(QList<int>, dates);
        QFETCH(QList<int>, numbers);
        QList<int> entries;
        for (qsizetype i = 0; i < dates.size(); ++i)
            entries << int(i + 1);
        QCOMPARE(Numbers(Vouchers(entries, dates)), numbers);
    }

    // A voucher deleted by hand leaves a gap in the entry numbers: every other voucher keeps its
    // own number, looked up by its entry number, not by its place in the file.
    void tableIsKeyedByEntryNumber()
    {
        ledrintest::ProgramFolder folder;
        LedrinState state;
        state.BenQi = QStringLiteral("2027年4月");
        QStringList lines;
        for (const PingZheng& v : Vouchers({1, 2, 4}, {320, 315, 316})) {
            QStringList voucher;
            QVERIFY(VoucherStore::FormatVoucher(v, voucher).isEmpty());
            lines << voucher << QString();  // blank lines between, as a hand edit may leave
        }
        ledrintest::writeAll(folder.period(QStringLiteral("SR")), ledrintest::gbk(lines.join(QStringLiteral("\r\n"))));
        const VoucherRead read = VoucherStore::Current(state).Read();
        QVERIFY2(read.status.ok, qPrintable(read.status.error));

        state.PingZhengHaoBiao.assign(3001, 7);  // an earlier pass of a bigger period
        FillPingZhengHaoBiao(state, read.vouchers);
        QCOMPARE(VoucherNumber(state, 1), 3);
        QCOMPARE(VoucherNumber(state, 2), 1);
        QCOMPARE(VoucherNumber(state, 3), 0);
        QCOMPARE(VoucherNumber(state, 4), 2);
        QCOMPARE(VoucherNumber(state, 5), 0);  // nothing left over from the earlier pass
        QCOMPARE(VoucherNumber(state, 0), 0);
        QCOMPARE(VoucherNumber(state, -1), 0);

        // An empty store empties the table.
        FillPingZhengHaoBiao(state, {});
        QCOMPARE(VoucherNumber(state, 1), 0);
    }

    void anEntryNumberTwiceKeepsTheFirst()
    {
        LedrinState state;
        FillPingZhengHaoBiao(state, Vouchers({1, 2, 2}, {310, 305, 301}));
        QCOMPARE(VoucherNumber(state, 1), 3);
        QCOMPARE(VoucherNumber(state, 2), 2);
    }

    // More vouchers than the old table of 3000 held: every one is numbered.
    void noCapOnThePeriod()
    {
        QList<int> entries;
        QList<int> dates;
        for (int i = 1; i <= 3500; ++i) {
            entries << i;
            dates << 1231 - i % 28;
        }
        LedrinState state;
        FillPingZhengHaoBiao(state, Vouchers(entries, dates));
        // 125 vouchers (every 28th) carry the latest date, 1231: they take the last numbers.
        QCOMPARE(VoucherNumber(state, 28), 3376);
        QCOMPARE(VoucherNumber(state, 3500), 3500);
    }
};

QTEST_GUILESS_MAIN(TestVoucherNumbers)
#include "test_voucher_numbers.moc"
