#pragma once
#include "accounting/ledgers/balance_entry.h"

class Form1;
class QWidget;
struct LedrinState;

// "上期余额": the opening balances of the accounts, appended as trial-balance lines to the
// previous period's PHB, which this month's statements read as their opening balances (an
// account typed again, once asked, replaces its lines: the statements add them up). Columns:
// code (digits, at most 6), name (filled from the chart), debit, credit; the display row shows
// the file's last line in red.
class BeQiYuE : public BalanceEntry {
    Q_OBJECT
public:
    enum Column { Code = 0, Name = 1, Debit = 2, Credit = 3 };

    BeQiYuE(LedrinState& state, QWidget* parent = nullptr);

protected:
    std::vector<Candidate> Candidates(const QString& typed) const override;
    bool FindExact(const QString& key, Candidate& found) const override;
    QString FilePath() const override;
    bool ShowLast(opening::EntryRow& last) const override;
};

// Shows the window modally over `parent` and returns when it is closed.
void ShowBeQiYuE(LedrinState& state, QWidget* parent);

// Installs ShowBeQiYuE as the main window's entry point of "初始平衡表数据输入".
void InstallBeQiYuE(Form1& form, LedrinState& state);
