#pragma once
#include "forms/not_available.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

// The runs and entry windows of the statements and the subsidiary ledgers, as the main window
// calls them. Each member is one entry point; the statements and ledgers install theirs when
// the program starts. An entry point left empty is not built yet: the menu item that needs it
// says so and runs nothing, so no item ever produces a partial print-out or workbook.
struct ReportActions {
    using Action = std::function<void()>;

    // Statements and print-outs.
    Action PrintPingZheng;     // voucher print; silent while BuDaYinBol is set (numbers only)
    Action PrintKeMuMingXi;    // account detail (in summary mode while HuiZongBol is set)
    Action ClearForm4;         // empties the print page before the account summary
    Action PrintHuiZong;       // account summary
    Action MakeKuaiJiBaoBiao;  // monthly trial balance, balance sheet and income statement
    Action ShowBeQiYuE;        // opening trial balance entry, shown modally

    // Subsidiary ledgers.
    Action MakeYingShouMingXiZhang;  // receivable ledger
    Action MakeYingFuMingXiZhang;    // payable ledger
    Action MakeMingXiZhang;          // detail ledger
    Action KuCunZhunBei;             // stock export for Stockel
    Action MakeBenNianLeiJi;         // receivable and payable year-to-date workbook
    Action ShowYingShouKuan;         // opening receivable balances, modal
    Action ShowYingShouKuanYFK;      // opening payable balances, modal
    Action ShowYingShouKuanMXZ;      // opening detail-ledger balances, modal
    Action ShowForm5;                // receivable company codes, modal
    Action ShowForm6;                // payable company codes, modal

    // Run by the main window's load: settles every run that a crash cut off (the statements,
    // the ledgers), so that the files of each run and the database agree again.
    Action RecoverCutOffRuns;
};

// True when every entry point given is installed; otherwise tells the bookkeeper that the
// item `caption` is not available yet (a message box) and returns false.
bool EntryPointsReady(const QString& caption, std::initializer_list<const ReportActions::Action*> needed,
                      QWidget* parent = nullptr);
