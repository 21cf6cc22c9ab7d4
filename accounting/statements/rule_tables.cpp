#include "accounting/statements/rule_tables.h"

#include "accounting/workbench/data_files.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/packed_lines.h"
#include "common/strings.h"

#include <cmath>
#include <limits>

namespace {

// Nearest whole number, halves to the even neighbour (the rounding mode in force by default).
int WholeNumber(double value)
{
    const double r = std::nearbyint(value);
    if (!(std::fabs(r) <= 1e9))
        return std::numeric_limits<int>::min();  // nothing a line or count can be
    return static_cast<int>(r);
}

QString Quoted(const QString& shownName) { return QLatin1Char('\'') + shownName + QLatin1Char('\''); }

common::FileStatus BadLine(const QString& shownName, qsizetype index)
{
    return common::Failed(QStringLiteral("%1第%2行格式不对!").arg(Quoted(shownName)).arg(index + 1));
}

// The packed lines of a rule table; a missing file is told by its shown name alone.
common::FileStatus ReadTable(const QString& path, const QString& shownName, QStringList& lines)
{
    common::ReadLines read = common::ReadPackedLines(path);
    if (read.status.notFound)
        return common::Failed(Quoted(shownName) + QStringLiteral("文件不存在!"));
    if (!read.status)
        return read.status;
    lines = std::move(read.lines);
    return {};
}

QString CodeFolderPath(DataFile file, const QString& programFolder)
{
    return DataFilePath(file, programFolder, QString(), QString());
}

// The rows of a table of one row per line: each line trimmed, at least `shortest` characters,
// then cut by `cut`. A short line stops the load with its line number.
template <typename Cut>
common::FileStatus LoadRows(DataFile file, const QString& shownName, const QString& programFolder, int shortest,
                            Cut cut, std::vector<RuleRow>& rows)
{
    QStringList lines;
    common::FileStatus s = ReadTable(CodeFolderPath(file, programFolder), shownName, lines);
    if (!s)
        return s;
    std::vector<RuleRow> read;
    read.reserve(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = common::TrimBlanks(lines.at(i));
        if (t.size() < shortest)
            return BadLine(shownName, i);
        read.push_back(cut(QStringView(t)));
    }
    rows = std::move(read);
    return {};
}

// 借方_DaiMa, 贷方_DaiMa, 损益表代码: line number 1-4, code 5-9, note from 10.
common::FileStatus LoadLineTable(DataFile file, const QString& shownName, const QString& programFolder,
                                 std::vector<RuleRow>& rows)
{
    return LoadRows(file, shownName, programFolder, 9, [](QStringView t) {
        return RuleRow{WholeNumber(common::LeadingNumber(t.mid(0, 4))), common::LeadingNumber(t.mid(4, 5)),
                       common::TrimBlanks(t.mid(9))};
    }, rows);
}

}  // namespace

qint64 AccountKey(double code)
{
    if (!(std::fabs(code) < 1e15) || code != std::floor(code))
        return kNoAccount;
    return static_cast<qint64>(code);
}

common::FileStatus LoadHeBing(const QString& programFolder, RuleTables& tables)
{
    const QString shownName = QStringLiteral("HeBing");
    QStringList lines;
    common::FileStatus s = ReadTable(CodeFolderPath(DataFile::HeBing, programFolder), shownName, lines);
    if (!s)
        return s;
    std::vector<HeBingZu> groups;
    if (!lines.isEmpty()) {
        const int groupCount = WholeNumber(common::LeadingNumber(lines.first()));
        if (groupCount < 0)
            return BadLine(shownName, 0);
        qsizetype next = 1;
        for (int g = 0; g < groupCount; ++g) {
            if (next >= lines.size())
                return BadLine(shownName, 0);  // fewer groups than the first line declares
            const qsizetype headerIndex = next++;
            const QString header = common::TrimBlanks(lines.at(headerIndex));
            if (header.size() < 5)
                return BadLine(shownName, headerIndex);
            const int memberCount = WholeNumber(common::LeadingNumber(QStringView(header).mid(0, 2)));
            if (memberCount < 0)
                return BadLine(shownName, headerIndex);
            HeBingZu group;
            group.ZuMing = common::TrimBlanks(QStringView(header).mid(5));
            group.members.reserve(static_cast<size_t>(memberCount));
            for (int k = 0; k < memberCount; ++k) {
                if (next >= lines.size())
                    return BadLine(shownName, headerIndex);  // fewer members than its header declares
                const qsizetype index = next++;
                const QStringView member(lines.at(index));
                const QString code = common::TrimBlanks(member.mid(0, 6));
                if (member.size() < 5 || !common::AllDigits(code))
                    return BadLine(shownName, index);
                group.members.push_back(HeBingMember{code, common::TrimBlanks(member.mid(5))});
            }
            groups.push_back(std::move(group));
        }
    }
    tables.HeBingBiao = std::move(groups);
    return {};
}

common::FileStatus LoadJieFangDaiMa(const QString& programFolder, RuleTables& tables)
{
    return LoadLineTable(DataFile::JieFangDaiMa, QStringLiteral("借方_DaiMa"), programFolder, tables.JieFangBiao);
}

common::FileStatus LoadDaiFangDaiMa(const QString& programFolder, RuleTables& tables)
{
    return LoadLineTable(DataFile::DaiFangDaiMa, QStringLiteral("贷方_DaiMa"), programFolder, tables.DaiFangBiao);
}

common::FileStatus LoadSunYiBiaoDaiMa(const QString& programFolder, RuleTables& tables)
{
    return LoadLineTable(DataFile::SunYiDaiMa, QStringLiteral("  损益表代码  "), programFolder, tables.SunYiDaiMaBiao);
}

common::FileStatus LoadJieDaiFangDaiMa(const QString& programFolder, RuleTables& tables)
{
    // Code 1-5, note from 6; no line number.
    return LoadRows(DataFile::JieDaiDaiMa, QStringLiteral("借方_贷方_DaiMa"), programFolder, 5, [](QStringView t) {
        return RuleRow{0, common::LeadingNumber(t.mid(0, 5)), common::TrimBlanks(t.mid(5))};
    }, tables.JieDaiBiao);
}

RuleLookups::RuleLookups(const RuleTables& tables)
{
    // The first row of a code wins: later rows are skipped, not inserted over it.
    auto firstRows = [](const std::vector<RuleRow>& rows, QHash<qint64, int>& out) {
        out.reserve(static_cast<qsizetype>(rows.size()));
        for (const RuleRow& r : rows) {
            const qint64 key = AccountKey(r.DaiHao);
            if (key != kNoAccount && !out.contains(key))
                out.insert(key, r.HangCi);
        }
    };
    firstRows(tables.JieFangBiao, jieFang_);
    firstRows(tables.DaiFangBiao, daiFang_);
    for (const RuleRow& r : tables.JieDaiBiao) {
        const qint64 key = AccountKey(r.DaiHao);
        if (key != kNoAccount)
            jieDai_.insert(key, true);
    }
}

bool RuleLookups::FindJieFangHang(qint64 code, int& line) const
{
    const auto it = jieFang_.constFind(code);
    line = it == jieFang_.constEnd() ? 0 : it.value();
    return it != jieFang_.constEnd();
}

bool RuleLookups::FindDaiFangHang(qint64 code, int& line) const
{
    const auto it = daiFang_.constFind(code);
    line = it == daiFang_.constEnd() ? 0 : it.value();
    return it != daiFang_.constEnd();
}
