#pragma once
#include "accounting/ledgers/balance_entry.h"

class QWidget;
struct LedrinState;

// "Form7": the opening figures of the detail-ledger accounts (the list 公司代码_科目), appended
// as balance records to the previous period's MXZ, which this month's detail-ledger run reads as
// its opening balances. Each amount stands one byte short of its field (see opening_rows.h).
class YingShouKuanMXZ : public BalanceEntry {
    Q_OBJECT
public:
    explicit YingShouKuanMXZ(LedrinState& state, QWidget* parent = nullptr);

protected:
    CodeList Table() const override;
    QString FilePath() const override;
};

// Shows the window modally over `parent` and returns when it is closed.
void ShowYingShouKuanMXZ(LedrinState& state, QWidget* parent);
