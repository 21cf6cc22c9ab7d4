// Numbering a month of 3000 vouchers by date and filling the table the ledgers read.
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"

#include <QTest>

class BenchVoucherNumbers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            v.RiQi = 400 + (n * 7919) % 28 + 1;  // dates in no order
            vouchers_.push_back(v);
        }
    }

    void numberAndFill()
    {
        LedrinState state;
        QBENCHMARK {
            FillPingZhengHaoBiao(state, vouchers_);
        }
        QCOMPARE(static_cast<int>(state.PingZhengHaoBiao.size()), 3001);
    }

private:
    std::vector<PingZheng> vouchers_;
};

QTEST_GUILESS_MAIN(BenchVoucherNumbers)
#include "bench_voucher_numbers.moc"
