#pragma once
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/mdb_rows.h"
#include "common/text_file.h"

#include <QString>
#include <memory>

class Form1;
struct LedrinState;

// The receivable and payable ledgers of the month and the year-to-date workbook, with what they
// keep for the program run: the balance tables of the previous period, the database connection
// and its two row objects. One object, made at start-up by InstallReceivablePayable and owned by
// the main window's entry points.
//
// A month's ledger run (本月应收款明细 / 本月应付款明细), after the silent voucher pass:
//   1. loads the previous period's YSK / YFK with the listed companies (a missing file reads
//      as empty); with the main window's flag YingShouYingFuBenNianLeiJiBol set it stops here;
//   2. checks everything before writing anything: the database opens, the voucher store reads
//      whole, the template and its sheet open, every voucher of a line has a voucher number,
//      every new balance record fits its line;
//   3. records the ledger lines in the database in one transaction, writes the period's
//      YSK / YFK whole, saves the ledger workbook into the period folder, commits; a failure
//      on the way undoes what went before (the transaction, the old YSK / YFK and workbook);
//   4. opens the workbook for the bookkeeper and restarts the program.
// Any failure shows a box naming the file and the cause and returns to the main window.
class ReceivablePayable {
public:
    ReceivablePayable(Form1& form, LedrinState& state);
    ~ReceivablePayable();
    ReceivablePayable(const ReceivablePayable&) = delete;
    ReceivablePayable& operator=(const ReceivablePayable&) = delete;

    void MakeYingShouMingXiZhang();
    void MakeYingFuMingXiZhang();
    // 应收应付本年累计: the balance tables through the two ledger actions in load-only mode,
    // the year's rows of both tables, the workbook 应收应付本年累计 of the period folder,
    // opened for the bookkeeper; no restart.
    void MakeBenNianLeiJi();

    // The previous period's balances of every listed company, as the last run loaded them.
    BalanceTable YingShouYuEBiao;
    BalanceTable YingFuYuEBiao;

    MdbConnection& Database() { return db_; }
    // The row objects, made on first use and kept for the program run.
    YingShouKuanMDB& YingShouKuanDB();
    YingFuKuanMDB& YingFuKuanDB();

private:
    struct Side;
    static const Side YingShouSide;
    static const Side YingFuSide;
    struct MonthRun;
    void runMonthLedger(const Side& side);
    // Every check, before anything is written; false when one failed (its box shown).
    bool prepareMonth(const Side& side, MonthRun& run);
    bool writeMonth(const Side& side, MonthRun& run);
    bool loadedOk(const Side& side);
    void tell(const QString& text, const QString& title = QStringLiteral("提示!"));

    Form1& form_;
    LedrinState& state_;
    MdbConnection db_;
    std::unique_ptr<YingShouKuanMDB> yingShouKuanDB_;
    std::unique_ptr<YingFuKuanMDB> yingFuKuanDB_;
    common::FileStatus yingShouLoad_;
    common::FileStatus yingFuLoad_;
};

// Installs the two ledger runs and the year-to-date workbook into the main window's entry
// points.
void InstallReceivablePayable(Form1& form, LedrinState& state);
