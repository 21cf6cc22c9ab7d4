// The monthly statements at the largest month the books allow: 3000 vouchers with 10,000 rows
// read from disk over the shipped chart, rule tables and template. The whole item as the menu
// runs it (the voucher numbering of the silent pass, the figures, PHB, the year-to-date file and
// the workbook, with the spreadsheet and the restart captured), and the figures alone.
#include "accounting/statements/monthly_statements.h"
#include "accounting/statements/phb_file.h"
#include "accounting/statements/rule_tables.h"
#include "accounting/statements/trial_balance.h"
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

// Builds a program folder in a temporary directory once, then times the monthly statements over
// it. initTestCase loads the chart first, because the opening balances and the voucher rows are
// both generated by walking its accounts; the previous month's PHB and this month's SR are then
// written to disk. The two benchmarks share that folder and state_: one runs the whole item with
// its reading and writing, the other reads its input before the clock starts and times the
// computation alone.
class BenchStatements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QString shipped = QStringLiteral(QUILLET_SOURCE_DIR "/data/ledrin/代码");
        QDir().mkpath(dir_.filePath(QStringLiteral("代码")));
        for (const QString& f : QDir(shipped).entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped + QLatin1Char('/') + f, dir_.filePath(QStringLiteral("代码/") + f)));
        platform::SetProgramFolder(dir_.path());
        state_.BenQi = QStringLiteral("2027年4月");
        state_.ShangQi = QStringLiteral("2027年3月");
        QDir(dir_.path()).mkpath(state_.BenQi);
        QDir(dir_.path()).mkpath(state_.ShangQi);
        QVERIFY(LoadDaiMa(state_));

        // Opening balances: every account with a debit, one line balancing them.
        QStringList phb;
        double total = 0;
        // The accounts are taken from index 1 to KeMuShu inclusive. Account 1 opens with 1013.57,
        // account 2 with 1027.14.
        for (int i = 1; i <= state_.KeMuShu; ++i) {
            const double amount = 1000 + i * 13.57;
            total += amount;
            phb << PHBLine(state_.KeMuDaiHao[size_t(i)], state_.KeMuMingCheng[i], amount, 0).text();
        }
        phb << PHBLine(301, QStringLiteral("实收资本"), 0, total).text();
        QVERIFY(common::WriteGbkLines(dir_.filePath(state_.ShangQi + QStringLiteral("/PHB")), phb));

        // 2000 vouchers of three rows and 1000 of four: 10,000 rows over the whole chart.
        QStringList sr;
        int account = 0;
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            // 7919 and 31 share no factor, so any 31 vouchers in a row take each value from 301 to
            // 331 once, out of order: vouchers 1, 2 and 3 get 315, 329 and 312.
            v.RiQi = 300 + (n * 7919) % 31 + 1;
            const int rows = n % 3 == 0 ? 4 : 3;
            const double amount = 100 + (n % 997) + (n % 100) / 100.0;
            for (int r = 0; r < rows; ++r) {
                // account runs on from voucher to voucher, so the rows take the accounts in turn
                // and begin again at index 1 after the last.
                const int i = 1 + (account++ % state_.KeMuShu);
                PingZhengHang h;
                h.DaiHao = QString::number(state_.KeMuDaiHao[size_t(i)]);
                h.KeMu = state_.KeMuMingCheng[i];
                // The first row carries the whole debit and each other row an equal credit, so the
                // voucher balances: voucher 3 has an amount of 103.03 and four rows, hence 309.09
                // against three times 103.03.
                const double share = r == 0 ? amount * (rows - 1) : amount;
                (r == 0 ? h.JieFang : h.DaiFang) = common::FormatMask(share, u".00");
                v.Hang.push_back(h);
            }
            v.JieFangZongJi = v.DaiFangZongJi = amount * (rows - 1);
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            sr += lines;
        }
        QVERIFY(common::WriteGbkLines(dir_.filePath(state_.BenQi + QStringLiteral("/SR")), sr));
    }

    void cleanupTestCase() { platform::SetProgramFolder(QString()); }

    void wholeItem()
    {
        platform::ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        QBENCHMARK {
            const VoucherRead r = VoucherStore::Current(state_).Read();
            FillPingZhengHaoBiao(state_, r.vouchers);
            MakeKuaiJiBaoBiao(state_);
        }
        QVERIFY(dialogs.records().isEmpty());
        // QBENCHMARK may run its body several times, so the restarts are not compared with a fixed
        // number.
        QVERIFY(processes.restarts > 0);
        QVERIFY(QFileInfo(dir_.filePath(state_.BenQi + QStringLiteral("/会计报表.xlsx"))).isFile());
    }

    void figuresOnly()
    {
        const PHBRead previous = ReadPHB(dir_.filePath(state_.ShangQi + QStringLiteral("/PHB")));
        const VoucherRead period = VoucherStore::Current(state_).Read();
        RuleTables rules;
        // The loaders share one signature and fill the same rules one after the other, before the
        // timed block.
        for (auto load : {LoadHeBing, LoadJieFangDaiMa, LoadDaiFangDaiMa, LoadJieDaiFangDaiMa, LoadSunYiBiaoDaiMa})
            QVERIFY(load(dir_.path(), rules));
        QBENCHMARK {
            const BaoBiao b = ComputeBaoBiao(state_, previous.lines, period.vouchers, rules);
            QVERIFY(b.notCounted.isEmpty());
        }
    }

private:
    QTemporaryDir dir_;
    LedrinState state_;
};

QTEST_GUILESS_MAIN(BenchStatements)
#include "bench_statements.moc"
