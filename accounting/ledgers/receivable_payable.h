#pragma once
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/mdb_rows.h"
#include "common/text_file.h"
#include "common/whole_run.h"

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
//   1. settles a run that a crash cut off (RecoverCutOffRuns); loads the previous period's
//      YSK / YFK with the listed companies; with the main window's flag
//      YingShouYingFuBenNianLeiJiBol set it stops here;
//   2. checks everything before writing anything: the database opens and is writable, the
//      voucher store reads whole, the template and its sheet open, every voucher of a line has
//      a voucher number, every new balance record fits its line, YSK / YFK and the workbook can
//      be written;
//   3. asks before writing when the previous period's file is missing (every balance would
//      start from zero) and when voucher rows of the account name no listed company (they
//      would stay out of the ledger); Cancel writes nothing;
//   4. under the balance file's lock, in one transaction: replaces the month's database rows
//      with its ledger lines, writes the intent record (common/whole_run.h, with the digests
//      of the month's rows before and after), writes the period's YSK / YFK whole, saves the
//      ledger workbook, commits, removes the record; a failure on the way undoes what went
//      before, and the message says so;
//   5. opens the workbook for the bookkeeper and restarts the program.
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

    // Settles every run of Ledrin that a crash cut off, in any period folder (the start-up runs
    // it; each ledger run and the year-to-date workbook settle the ledger runs, keys YSK and
    // YFK, before they read the files): puts back the files of its intent record
    // (common/whole_run.h), and for a ledger run first looks at its database month: the new
    // rows mean the run committed after both files were written, so all is new. Tells the
    // bookkeeper what happened and what to do. A record that cannot be settled now (database
    // locked) is told and kept for the next try; one that cannot be read is told and removed.
    void RecoverCutOffRuns(const QStringList& keys = {});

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
    // The questions before writing; false on Cancel.
    bool confirmMonth(const Side& side, const MonthRun& run);
    bool writeMonth(const Side& side, MonthRun& run);
    static common::WholeRun wholeRun(const Side& side, const QString& periodFolder);
    common::RunVerdict judgeRun(const QString& key, const common::RunRecord& record);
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
