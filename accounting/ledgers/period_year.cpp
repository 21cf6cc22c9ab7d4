/*
 * Takes the year from the folder name, stepping back when the voucher month is 12: "2027年1月" gives
 * 2026.
 */
#include "accounting/ledgers/period_year.h"

#include "accounting/workbench/voucher_save.h"

int AccountingYear(const QString& benQi)
{
    const int month = VoucherMonth(benQi);
    bool ok = false;
    const int year = benQi.left(benQi.indexOf(QStringLiteral("年"))).toInt(&ok);
    if (month == 0 || !ok || year <= 0)
        return 0;
    return month == 12 ? year - 1 : year;
}
