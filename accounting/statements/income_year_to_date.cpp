/*
 * Turns the year-to-date file into amounts for 17 income lines and back into text. ReadSunYiLeiJi
 * returns the amounts as text with a count of the lines found, YearToDateCutShortDoubt words that
 * count as a question, and SunYiLeiJiLines builds the heading and records for the caller to write.
 * Both directions share the two field widths, so a record is written with the length the reader
 * checks.
 */
#include "accounting/statements/income_year_to_date.h"

#include "accounting/statements/trial_balance.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/packed_lines.h"

#include <QDir>

namespace {
constexpr int kLineBytes = 17;
constexpr int kAmountBytes = 30;
}  // namespace

SunYiLeiJiRead ReadSunYiLeiJi(const QString& path)
{
    SunYiLeiJiRead r;
    r.amounts.assign(kSunYiLines + 1, QString());
    const common::ReadLines read = common::ReadPackedLines(path);
    r.missing = read.status.notFound;
    // A missing file returns empty amounts and lines at 0, just like a file with only its heading,
    // so callers must look at missing to tell the two apart.
    if (r.missing)
        return r;
    r.status = read.status;
    if (!read.status)
        return r;
    for (qsizetype k = 1; k < read.lines.size() && k <= kSunYiLines; ++k) {
        // The line number, blanks, the amount; a line of one word is the amount alone.
        const QString text = common::TrimBlanks(read.lines.at(k));
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QString amount = blank < 0 ? text : common::TrimBlanks(QStringView(text).mid(blank));
        const int line = static_cast<int>(k) + 1;
        if (const common::FileStatus s = common::CheckAmountRecord(read.lines.at(k), kLineBytes + kAmountBytes,
                                                                   {{amount, u"本年累计数"}}, path, line);
            !s) {
            r.status = s;
            r.amounts.assign(kSunYiLines + 1, QString());
            return r;
        }
        r.amounts[static_cast<size_t>(k)] = amount;
        r.lines = static_cast<int>(k);
    }
    return r;
}

Doubt YearToDateCutShortDoubt(const QString& path, int lines)
{
    return {QStringLiteral("上期损益表本年累计数文件（%1）只有%2行本年累计数，应有%3行：第%4到第%3行的本年累计数都从0开始。\n"
                           "这些行上月有本年累计数时请点击取消，在“上月损益表数据”里补全这个文件（标题行之后每行一个行次，共%3行），再做本月的账。")
                .arg(QDir::toNativeSeparators(path))
                .arg(lines)
                .arg(kSunYiLines)
                .arg(lines + 1),
            {}};
}

QStringList SunYiLeiJiLines(const std::vector<QString>& amounts, bool january)
{
    QStringList lines{QStringLiteral("   损益表中行次                     本年累计数")};
    const QString twoBlanks = QStringLiteral("  ");
    for (int l = 1; l <= kSunYiLines; ++l) {
        // A vector shorter than 18 entries is accepted: lines past its end are written as 0.00.
        const double value = january || static_cast<size_t>(l) >= amounts.size()
                                 ? 0.0
                                 : common::LeadingNumber(amounts[static_cast<size_t>(l)]);
        common::RecordLine line;
        line.field(QString::number(l) + twoBlanks, kLineBytes)
            .field(common::FormatMask(value, u"0.00") + twoBlanks, kAmountBytes);
        lines.append(line.text());
    }
    return lines;
}
