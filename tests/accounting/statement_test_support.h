#pragma once
// Shared by the monthly statements tests: the PHB and year-to-date lines written by hand from
// their layouts, files as GBK lines, and workbook cells as text.
#include "test_support.h"

#include "platform/workbook_types.h"

#include <QMap>
#include <QStringList>

namespace statementtest {

using ledrintest::Blanks;
using ledrintest::Lines;

// A PHB line: code 10, name 20, debit 20, credit 20 bytes, each right-aligned.
inline QString PHBText(const QString& code, const QString& name, const QString& debit, const QString& credit)
{
    const int nameBytes = static_cast<int>(ledrintest::gbk(name).size());
    return Blanks(10 - static_cast<int>(code.size())) + code + Blanks(20 - nameBytes) + name
        + Blanks(20 - static_cast<int>(debit.size())) + debit + Blanks(20 - static_cast<int>(credit.size())) + credit;
}

// The year-to-date file: its heading, then per line the number and two blanks in 17 bytes, the
// amount and two blanks in 30; lines not given hold 0.00.
inline QByteArray YearFile(const QMap<int, QString>& amounts)
{
    QStringList lines{QStringLiteral("   损益表中行次                     本年累计数")};
    for (int l = 1; l <= 17; ++l) {
        const QString number = QString::number(l);
        const QString amount = amounts.value(l, QStringLiteral("0.00"));
        lines << Blanks(15 - static_cast<int>(number.size())) + number + Blanks(2)
                     + Blanks(28 - static_cast<int>(amount.size())) + amount + Blanks(2);
    }
    return Lines(lines);
}

// A cell as text: a number in its shortest form, a text as it is, empty as "".
inline QString CellText(const platform::CellValue& v)
{
    return v.isNumber() ? QString::number(v.number(), 'g', 15) : v.text();
}

}  // namespace statementtest
