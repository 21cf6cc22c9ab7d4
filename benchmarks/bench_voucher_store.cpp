// A month at the largest size the books allow: 3000 vouchers of eight rows each.
#include "accounting/workbench/voucher_store.h"

#include <QTemporaryDir>
#include <QTest>

class BenchVoucherStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        VoucherStore store(dir_.path());
        QStringList all;
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            v.RiQi = 400 + (n % 28) + 1;
            for (int r = 0; r < 8; ++r) {
                PingZhengHang h;
                h.DaiHao = r % 2 ? QStringLiteral("122") : QStringLiteral("101");
                h.KeMu = r % 2 ? QStringLiteral("应收账款") : QStringLiteral("现金");
                h.JieFang = r % 2 ? QString() : QStringLiteral("1234.50");
                h.DaiFang = r % 2 ? QStringLiteral("1234.50") : QString();
                h.GongSiDaiHao = r % 2 ? QStringLiteral("C001") : QString();
                v.Hang.push_back(h);
            }
            v.JieFangZongJi = v.DaiFangZongJi = 4 * 1234.5;
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            all += lines;
        }
        QVERIFY(common::WriteGbkLines(store.SRPath(), all).ok);
    }

    void readMonth()
    {
        VoucherStore store(dir_.path());
        QBENCHMARK {
            const VoucherRead r = store.Read();
            QCOMPARE(static_cast<int>(r.vouchers.size()), 3000);
        }
    }

    void nextEntryNumber()
    {
        VoucherStore store(dir_.path());
        QBENCHMARK {
            QCOMPARE(store.NextLuRuHao(), 3001);
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(BenchVoucherStore)
#include "bench_voucher_store.moc"
