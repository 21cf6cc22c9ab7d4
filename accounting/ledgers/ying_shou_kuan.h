#pragma once
#include "accounting/ledgers/balance_entry.h"
#include "accounting/ledgers/company_side.h"

class QWidget;
struct LedrinState;

// The opening balances of the receivable ("应收款", window YingShouKuan) or the payable companies
// ("Form6", window YingShouKuanYFK): per company its year-to-date debit and credit and the balance
// carried from the previous month, appended as balance records to the previous period's YSK or
// YFK, which this month's ledger run reads as its opening balances.
class YingShouKuan : public BalanceEntry {
    Q_OBJECT
public:
    YingShouKuan(LedrinState& state, CompanySide side, QWidget* parent = nullptr);

    CompanySide Side() const { return side_; }

protected:
    CodeList Table() const override;
    QString FilePath() const override;

private:
    CompanySide side_;
};

// Shows the side's window modally over `parent` and returns when it is closed.
void ShowYingShouKuan(LedrinState& state, CompanySide side, QWidget* parent);
