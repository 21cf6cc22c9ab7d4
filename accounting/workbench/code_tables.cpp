#include "accounting/workbench/code_tables.h"

#include "accounting/workbench/ledrin_state.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "platform/program_folder.h"

#include <cmath>

namespace {

// A file of the program folder, packed and read once, under its shared lock (unless the caller
// holds it already), so that its pack never meets an append or a sort of another Ledrin.
common::ReadLines readTable(const QString& relative, TableLock held = TableLock::Take)
{
    const QString path = platform::ProgramPath(relative);
    common::FileLock lock;
    if (held == TableLock::Take) {
        common::FileStatus status;
        lock = common::FileLock::Acquire(path, common::FileLock::Mode::Shared, status);
        if (!status && !status.notFound)
            return {status, {}};
    }
    common::PackFile(path);  // a failed pack leaves the file as it was; blank lines are skipped below
    return common::ReadGbkLines(path);
}

bool isBlank(const QString& line) { return common::TrimBlanks(line).isEmpty(); }

// Whole-number value of a code as the tables hold it: the nearest integer, halves to even.
qint32 codeValue(QStringView text)
{
    const double v = std::nearbyint(common::LeadingNumber(text));
    if (v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return static_cast<qint32>(v);
}

// Company tables and the detail-ledger list: slots 0..count-1, then one empty slot.
void fillList(QStringList& codes, QStringList& names, int& count, QStringList newCodes, QStringList newNames)
{
    count = static_cast<int>(newCodes.size());
    newCodes.append(QString());
    newNames.append(QString());
    codes = std::move(newCodes);
    names = std::move(newNames);
}

// Characters of the 10-byte code field that opens a company or list line, as the writers lay it
// out: a code of Chinese characters takes fewer than 10 characters of it (never half of one).
qsizetype codeFieldSize(const QString& line) { return common::LeftGbkBytes(line, 10).size(); }

// The company line rule shared by the receivable and payable tables.
common::FileStatus loadCompanies(const QString& relative, QStringList& codes, QStringList& names, int& count)
{
    const common::ReadLines r = readTable(relative);
    if (!r.status)
        return r.status;
    QStringList newCodes;
    QStringList newNames;
    for (const QString& line : r.lines) {
        if (isBlank(line))
            continue;
        const QString t = common::TrimBlanks(line);
        const qsizetype field = codeFieldSize(t);
        const qsizetype blank = t.indexOf(QLatin1Char(' '));
        newCodes.append(common::TrimBlanks(QStringView(t).left(field)));
        const QStringView rest = QStringView(t).mid(field);
        if (blank < 0) {
            // No blank at all: the whole rest is the name (the length rule would go negative).
            newNames.append(common::TrimBlanks(rest));
        } else {
            // The name loses as many characters as stand after the code field up to the first
            // blank, that blank included (none when the blank lies in the field).
            newNames.append(common::TrimBlanks(rest.left(rest.size() - qMax<qsizetype>(0, blank + 1 - field))));
        }
    }
    fillList(codes, names, count, std::move(newCodes), std::move(newNames));
    return {};
}

}  // namespace

std::vector<DaiMaLine> ParseDaiMa(const QStringList& lines)
{
    std::vector<DaiMaLine> out;
    out.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        if (isBlank(line))
            continue;
        DaiMaLine d;
        d.text = line;
        const QString t = common::TrimBlanks(line);
        if (common::ByteLen(t) > 6) {
            d.loaded = true;
            d.code = codeValue(QStringView(t).left(5));
            d.name = common::TrimBlanks(QStringView(t).mid(qMin<qsizetype>(5, t.size())));
        }
        out.push_back(std::move(d));
    }
    return out;
}

common::FileStatus ReadDaiMa(LedrinState& state, std::vector<DaiMaLine>& parsed, TableLock held)
{
    const common::ReadLines r = readTable(kDaiMaFile, held);
    if (!r.status)
        return r.status;
    parsed = ParseDaiMa(r.lines);
    // Slot 0 and the slot after the last account stay empty.
    std::vector<qint32> codes{0};
    QStringList names{QString()};
    codes.reserve(parsed.size() + 2);
    names.reserve(static_cast<qsizetype>(parsed.size()) + 2);
    for (const DaiMaLine& d : parsed) {
        if (!d.loaded)
            continue;
        codes.push_back(d.code);
        names.append(d.name);
    }
    state.KeMuShu = static_cast<int>(codes.size()) - 1;
    codes.push_back(0);
    names.append(QString());
    state.KeMuDaiHao = std::move(codes);
    state.KeMuMingCheng = std::move(names);
    return {};
}

common::FileStatus LoadDaiMa(LedrinState& state)
{
    std::vector<DaiMaLine> parsed;
    return ReadDaiMa(state, parsed);
}

common::FileStatus LoadYingShouGongSi(LedrinState& state)
{
    return loadCompanies(kYingShouGongSiFile, state.YingShouGongSiDaiHao, state.YingShouGongSiMingCheng,
                         state.YingShouGongSiShu);
}

common::FileStatus LoadYingFuGongSi(LedrinState& state)
{
    return loadCompanies(kYingFuGongSiFile, state.YingFuGongSiDaiHao, state.YingFuGongSiMingCheng,
                         state.YingFuGongSiShu);
}

common::FileStatus LoadGongSiKeMu(LedrinState& state)
{
    const common::ReadLines r = readTable(kGongSiKeMuFile);
    if (!r.status)
        return r.status;
    QStringList codes;
    QStringList names;
    for (const QString& line : r.lines) {
        if (isBlank(line))
            continue;
        // Cut as read (blanks in front stay part of the code field), the whole rest the name.
        const qsizetype field = codeFieldSize(line);
        codes.append(common::TrimBlanks(QStringView(line).left(field)));
        names.append(common::TrimBlanks(QStringView(line).mid(field)));
    }
    fillList(state.GongSiKeMuDaiHao, state.GongSiKeMuMingCheng, state.GongSiKeMuShu, std::move(codes),
             std::move(names));
    return {};
}

common::FileStatus LoadCodeTables(LedrinState& state)
{
    for (auto load : {&LoadDaiMa, &LoadYingShouGongSi, &LoadYingFuGongSi, &LoadGongSiKeMu}) {
        const common::FileStatus s = load(state);
        if (!s)
            return s;
    }
    return {};
}
