// The detail ledger and the stock export over a month of 3000 vouchers with 10,000 rows of the
// ledger's groups (cash and bank, 200 listed accounts, stock accounts among them): the build of
// the sheet and the records alone, and the whole items from the files to the saved workbook and
// KCZB.
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/detail_ledger.h"
#include "accounting/ledgers/detail_ledger_run.h"
#include "accounting/ledgers/kczb_file.h"
#include "accounting/ledgers/ledger_templates.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/ledgers/stock_export.h"
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/period.h"
#include "common/text_file.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Times the detail ledger and the stock export, each once as the bare build in memory and once as
// the whole menu run over files. initTestCase lays out a complete program folder (account list,
// previous balances, voucher store, ledger template) and loads state_ from it, so its steps must
// keep their order. The build slots read their input before the timing starts; the whole runs read
// it inside the timing. The program folder is a global setting, which cleanupTestCase sets back.
class BenchDetailLedger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The program folder is one level below the temporary folder, so that Stockel can lie
        // beside it and is removed with it.
        program_ = dir_.path() + QStringLiteral("/手工帐Ledrin");
        QVERIFY(QDir().mkpath(program_ + QStringLiteral("/代码")));
        QVERIFY(QDir().mkpath(dir_.path() + QStringLiteral("/Stockel")));
        platform::SetProgramFolder(program_);
        state_.BenQi = QStringLiteral("2027年4月");
        state_.ShangQi = QStringLiteral("2027年3月");
        common::CreateMonthFolders(program_, {state_.BenQi, state_.ShangQi});

        // 200 listed accounts 500..699 with their previous balances; 1350..1359 are stock.
        QStringList list;
        QStringList previous;
        for (int a = 0; a < 200; ++a) {
            // a = 0 to 9 gives 1350 to 1359 and a = 10 to 199 gives 510 to 699, 200 different
            // codes in all.
            const QString code = QString::number(a < 10 ? 1350 + a : 500 + a);
            // The code is padded to ten characters and the name follows directly; the voucher loop
            // below cuts the code out of this line again.
            list << code.leftJustified(10) + QStringLiteral("管理费用明细科目");
            previous << MingXiRecordLine(YuEJiLu{code, QStringLiteral("12000"), QStringLiteral("3000.5"),
                                                 QStringLiteral("9000"), QStringLiteral("管理费用明细科目")},
                                         false)
                            .text();
        }
        QVERIFY(common::WriteGbkLines(program_ + QStringLiteral("/代码/公司代码_科目"), list).ok);
        QVERIFY(common::WriteGbkLines(common::PeriodFolder(program_, state_.ShangQi) + QStringLiteral("/MXZ"), previous).ok);
        QVERIFY(LoadGongSiKeMu(state_).ok);

        // 3000 vouchers of three or four rows: 10,000 rows, dates in no order.
        QStringList store;
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            // Days stay within 1 to 28. Vouchers 1, 2 and 3 get 324, 319 and 314, so the store is
            // not sorted by date.
            v.RiQi = 300 + (n * 7919) % 28 + 1;
            // 1000 vouchers of four rows and 2000 of three make the 10,000 rows.
            const int rows = n % 3 == 0 ? 4 : 3;
            for (int r = 0; r < rows; ++r) {
                // Row 1 is the single credit row, on 1021; the others walk through the list.
                // Voucher 1, row 0 takes entry 31, code 531; voucher 13, row 0 takes entry 403 %
                // 200 = 3, the stock code 1353. The four characters cut hold a whole four-digit
                // code or a three-digit one with a blank, which trimmed() drops.
                const QString code = r == 1 ? QStringLiteral("1021") : list.at((n * 31 + r * 17) % 200).left(4).trimmed();
                v.Hang.push_back(PingZhengHang{code, QStringLiteral("管理费用"), r == 1 ? QString() : QStringLiteral("123.45"),
                                               r == 1 ? QStringLiteral("246.90") : QString(), QString()});
            }
            // Each total matches the rows of its own side, so reading the store gives no warning
            // about them. With three rows both are 246.90; with four the debit is 370.35 and the
            // credit stays 246.90.
            v.JieFangZongJi = 123.45 * (rows - 1);
            v.DaiFangZongJi = 246.90;
            QStringList lines;
            // FormatVoucher returns the reason of a refusal, so an empty text means success.
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            store << lines;
        }
        QVERIFY(common::WriteGbkLines(common::PeriodFolder(program_, state_.BenQi) + QStringLiteral("/SR"), store).ok);
        // The number table is filled from the store as read back, so SR must be written first.
        FillPingZhengHaoBiao(state_, VoucherStore::Current(state_).Read().vouchers);

        QVERIFY(DetailLedgerTemplate().saveAs(program_ + QStringLiteral("/代码/") + DetailLedgerTemplateName()).ok);
    }

    void cleanupTestCase() { platform::SetProgramFolder(QString()); }

    void buildSheetAndRecords()
    {
        // Balances and vouchers are read once, outside the timing. Each pass gets a new workbook,
        // so no pass writes over the cells of the one before; making and destroying the book is
        // part of the time.
        BalanceTable previous;
        QVERIFY(LoadShangQiMingXi(state_, previous).ok);
        NumberedVouchers vouchers;
        QString error;
        QVERIFY(ReadNumberedVouchers(state_, vouchers, error));
        DetailLedger ledger;
        QBENCHMARK {
            platform::Workbook book;
            ledger = BuildMingXiZhang(state_, previous, vouchers, book.addSheet(QStringLiteral("sheet1")));
        }
        QVERIFY(ledger.error.isEmpty());
        QVERIFY(ledger.lastRow > 10000);
    }

    void wholeDetailLedger()
    {
        // Both captures must exist before the run starts and outlive it. The restart count checked
        // afterwards shows that the run got as far as asking for a restart.
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        QBENCHMARK {
            MakeMingXiZhang(state_);
        }
        QVERIFY(processes.restarts > 0);
    }

    void stockRows()
    {
        NumberedVouchers vouchers;
        QString error;
        QVERIFY(ReadNumberedVouchers(state_, vouchers, error));
        QStringList lines;
        QBENCHMARK {
            lines = KCZBLines(CollectKCZB(vouchers));
        }
        QVERIFY(lines.size() > 1);
    }

    void wholeStockExport()
    {
        // The variable stays set for the rest of the process; this is the last timed slot.
        qputenv("QUILLET_EDITOR", "true");
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Record);
        QBENCHMARK {
            KuCunZhunBei(state_);
        }
        QVERIFY(!processes.starts.isEmpty());
    }

private:
    QTemporaryDir dir_;
    QString program_;
    LedrinState state_;
};

QTEST_MAIN(BenchDetailLedger)
#include "bench_detail_ledger.moc"
