#pragma once
#include "platform/workbook_types.h"

#include <QString>
#include <QStringView>

namespace platform {

// What a text set as a cell's value becomes, as when it is typed into the cell. The rule:
//  1. The empty text empties the cell.
//  2. In a cell formatted as text (number format "@") the text stays text, unchanged.
//  3. A leading apostrophe keeps the rest as text: "'001" is the text 001.
//  4. Leading blanks are skipped; a text that still has blanks at its end stays text (so
//     "001 " is a text, as the programs rely on to keep codes from turning into numbers).
//  5. A number: an optional sign, or parentheses for a negative; digits, with "," only as
//     thousands separators in groups of three; an optional "." and decimals; an optional
//     exponent (E+5); an optional "%" (value / 100). Leading zeros do not count: "001" is 1,
//     "1,234.50" is 1234.5, "(12)" is -12, "50%" is 0.5.
//  6. A date with a four-digit year: "2024-3-15", "2024/3/15", "2024年3月15日". A day without a
//     year ("03月15日") stays text, so such texts read back as written.
//  7. Everything else is text as given. A text beginning with "=" stays text: formulas are
//     not calculated.
// A cell of the General format also gets the format the application gives such an entry:
// "#,##0" or "#,##0.00" when typed with separators, "0%" or "0.00%" for a percentage,
// "0.00E+00" with an exponent, "yyyy-m-d" for a date.
struct TypedEntry {
    CellValue value;
    QString numberFormat;  // empty: the cell's format stays
};
TypedEntry InterpretTyped(const QString& text, QStringView cellNumberFormat);

}  // namespace platform
