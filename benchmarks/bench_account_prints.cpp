// The print-outs of a month of 3000 vouchers of eight rows: the detail and summary rows over a
// chart of 500 accounts, one detail page of 70 rows filled, one voucher page of eight vouchers
// filled (the detail prints 343 such pages, the voucher print 375).
#include "accounting/statements/account_rows.h"
#include "accounting/statements/pages_account.h"
#include "accounting/statements/pages_voucher.h"
#include "accounting/statements/voucher_print.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"

#include <QTest>

// Times the row builds and page fills of the account print-outs on data made up in memory.
// initTestCase runs first and fills the chart in state_, the vouchers and the flat list of their
// rows; each timed slot depends on that setup and on no other slot. The row builds work on rows_,
// the voucher page on vouchers_, and the detail page on fixed texts.
class BenchAccountPrints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        state_.KeMuShu = 500;
        // Index 0 is a filler, so account k (1 to 500) sits at index k with code 1000 + k; another
        // 0 closes the list.
        state_.KeMuDaiHao = {0};
        for (int k = 1; k <= 500; ++k)
            state_.KeMuDaiHao.push_back(1000 + k);
        state_.KeMuDaiHao.push_back(0);
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            v.RiQi = 401 + n % 28;
            for (int r = 0; r < 8; ++r) {
                const QString amount = common::FormatAmount((n * 37 + r) % 100000 / 100.0);
                // The remainder is taken before 1001 is added: voucher 1, row 0 gives 63352 % 520
                // = 432, so code 1433. Codes reach 1520, and those above 1500 are not in the
                // chart.
                v.Hang.push_back(PingZhengHang{QString::number(1001 + (n * 8 + r) * 7919 % 520), QStringLiteral("科目名称"),
                                               r % 2 ? QString() : amount, r % 2 ? amount : QString(), QString()});
            }
            vouchers_.push_back(v);
            rows_.insert(rows_.end(), v.Hang.begin(), v.Hang.end());
        }
    }

    void detailAndSummaryRows()
    {
        size_t built = 0;
        QBENCHMARK {
            built = BuildMingXiRows(rows_, state_).size() + BuildHuiZongRows(rows_, state_, 1, 2).rows.size();
        }
        QVERIFY(built > rows_.size());
    }

    void fillDetailPage()
    {
        Form3 page(state_);
        QBENCHMARK {
            for (int r = 0; r < AccountPage::Rows; ++r) {
                page.SetDaiHao(r, QStringLiteral("1001"));
                page.SetKeMu(r, QStringLiteral("科目名称"));
                page.SetJieFang(r, QStringLiteral("1,234,567.00"));
                page.SetDaiFang(r, QStringLiteral("12,345,678.00"));
            }
            page.Clear();
            page.BiaoZiTi();
        }
    }

    void fillVoucherPage()
    {
        // The page outlives the passes, so from the second pass on the clearing works on a full
        // page.
        Form2 page(state_);
        QBENCHMARK {
            page.ClearForm2();
            page.BiaoZiTi();
            for (int k = 0; k < Form2::Frames; ++k)
                FillPingZheng(page, k, vouchers_[static_cast<size_t>(k)], k + 1);
        }
    }

private:
    LedrinState state_;
    std::vector<PingZheng> vouchers_;
    std::vector<PingZhengHang> rows_;
};

QTEST_MAIN(BenchAccountPrints)
#include "bench_account_prints.moc"
