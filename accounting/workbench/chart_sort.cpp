#include "accounting/workbench/chart_sort.h"

#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "platform/program_folder.h"

#include <algorithm>

namespace {

constexpr qint64 kInputTaxKey = 298000000;
constexpr qint64 kOutputTaxKey = 299000000;

// The code's digits followed by zeros to nine digits.
qint64 sortKey(qint32 code)
{
    const QString digits = QString::number(code);
    qint64 key = code;
    for (qsizetype d = digits.size(); d < 9; ++d)
        key *= 10;
    return key;
}

// True when the sort's own line for the account says exactly what the original line says:
// the line starts with the code's digits (leading zeros allowed, as the loader reads them) and
// the name is everything after them.
bool rewritable(const DaiMaLine& d)
{
    if (!d.loaded || d.code < 1)
        return false;
    const QString t = common::TrimBlanks(d.text);
    qsizetype digits = 0;
    while (digits < t.size() && t.at(digits) >= u'0' && t.at(digits) <= u'9')
        ++digits;
    if (digits == 0 || digits > 5 || QStringView(t).left(digits).toInt() != d.code)
        return false;
    if (digits < t.size() && t.at(digits) != u' ')
        return false;
    return common::TrimBlanks(QStringView(t).mid(digits)) == d.name;
}

struct Entry {
    int group;  // 0 sorted accounts, 1 input tax, 2 output tax, 3 kept as they are
    qint64 key;
    QString line;
};

}  // namespace

QString SortedAccountLine(qint32 code, const QString& name)
{
    const QString digits = QString::number(code);
    const qsizetype gap = qMax<qsizetype>(0, 8 - digits.size());
    return QLatin1Char(' ') + digits + QLatin1Char(' ') + QString(gap, QLatin1Char(' ')) + name;
}

QStringList SortedDaiMaLines(const std::vector<DaiMaLine>& parsed)
{
    std::vector<Entry> entries;
    entries.reserve(parsed.size());
    for (const DaiMaLine& d : parsed) {
        if (!rewritable(d)) {
            entries.push_back({3, 0, d.text});
            continue;
        }
        const qint64 key = sortKey(d.code);
        const int group = key == kInputTaxKey ? 1 : key == kOutputTaxKey ? 2 : 0;
        entries.push_back({group, key, SortedAccountLine(d.code, d.name)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group)
            return a.group < b.group;
        return a.group == 0 && a.key < b.key;
    });
    QStringList out;
    out.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& e : entries)
        out.append(std::move(e.line));
    return out;
}

SortResult SortDaiMa(LedrinState& state)
{
    SortResult r;
    const QString path = platform::ProgramPath(kDaiMaFile);
    // An account added by another Ledrin meanwhile must not be lost by the rewrite.
    const common::FileLock lock = common::FileLock::Acquire(path, common::FileLock::Mode::Exclusive, r.status);
    if (!r.status)
        return r;
    std::vector<DaiMaLine> parsed;
    r.status = ReadDaiMa(state, parsed, TableLock::Held);
    if (!r.status)
        return r;
    r.status = common::WriteGbkLines(path, SortedDaiMaLines(parsed));
    if (r.status)
        r.message = QStringLiteral("恭喜你排序完毕!");
    return r;
}
