#pragma once
#include <QString>

// The calendar rules of the receivable and payable ledgers, taken from the current period's
// folder name BenQi ("2027年4月") rather than from the clock, as the voucher dates are: the
// vouchers of a period close the month before it. (A January folder: common::IsJanuaryPeriod.)

// The year the period's vouchers belong to, as the database stores it: BenQi's year, the year
// before in a January folder. 0 when the name holds no year and month.
int AccountingYear(const QString& benQi);
