#include "accounting/statements/rule_tables.h"

#include "accounting/workbench/data_files.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/packed_lines.h"
#include "common/strings.h"

#include <cmath>

namespace {

QString Quoted(const QString& shownName) { return QLatin1Char('\'') + shownName + QLatin1Char('\''); }

common::FileStatus BadLine(const QString& shownName, qsizetype index)
{
    return common::Failed(QStringLiteral("%1第%2行格式不对!").arg(Quoted(shownName)).arg(index + 1));
}

// A number field of a rule table (line number, code, count): a plain whole number, not
// negative, blanks around it allowed. Anything else ("1O", "1.5", "7行", blank) would be read
// by its leading number as another line or account; the load stops, naming file, line and text.
common::FileStatus WholeField(QStringView text, const QString& field, const QString& shownName, qsizetype index,
                              qint32& value)
{
    if (common::PlainWholeNumber(text, value) && value >= 0)
        return {};
    const QString t = common::TrimBlanks(text);
    return common::Failed(BadLine(shownName, index).error
                          + (t.isEmpty() ? QStringLiteral("没有%1。").arg(field)
                                         : QStringLiteral("%1“%2”不对：%1只能写数字。").arg(field, t)));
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

// The rows of a table of one row per line: each line trimmed, at least `shortest` characters
// (the code's end), then cut: the line number in characters 1 to `codeAt` (none when 0), the
// code up to `shortest`, the note after it. A short line or a field that is not a whole number
// stops the load with its line number.
common::FileStatus LoadRows(DataFile file, const QString& shownName, const QString& programFolder, int codeAt,
                            int shortest, std::vector<RuleRow>& rows)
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
        const QStringView line(t);
        qint32 hangCi = 0;
        qint32 code = 0;
        if (codeAt > 0)
            if (s = WholeField(line.mid(0, codeAt), QStringLiteral("行次"), shownName, i, hangCi); !s)
                return s;
        if (s = WholeField(line.mid(codeAt, shortest - codeAt), QStringLiteral("代号"), shownName, i, code); !s)
            return s;
        read.push_back(RuleRow{hangCi, static_cast<double>(code), common::TrimBlanks(line.mid(shortest))});
    }
    rows = std::move(read);
    return {};
}

// 借方_DaiMa, 贷方_DaiMa, 损益表代码: line number 1-4, code 5-9, note from 10.
common::FileStatus LoadLineTable(DataFile file, const QString& shownName, const QString& programFolder,
                                 std::vector<RuleRow>& rows)
{
    return LoadRows(file, shownName, programFolder, 4, 9, rows);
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
        qint32 groupCount = 0;
        if (s = WholeField(lines.first(), QStringLiteral("组数"), shownName, 0, groupCount); !s)
            return s;
        qsizetype next = 1;
        for (int g = 0; g < groupCount; ++g) {
            if (next >= lines.size())
                return BadLine(shownName, 0);  // fewer groups than the first line declares
            const qsizetype headerIndex = next++;
            const QString header = common::TrimBlanks(lines.at(headerIndex));
            if (header.size() < 5)
                return BadLine(shownName, headerIndex);
            qint32 memberCount = 0;
            if (s = WholeField(QStringView(header).mid(0, 2), QStringLiteral("成员数"), shownName, headerIndex, memberCount);
                !s)
                return s;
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
    return LoadRows(DataFile::JieDaiDaiMa, QStringLiteral("借方_贷方_DaiMa"), programFolder, 0, 5, tables.JieDaiBiao);
}

RuleLookups::RuleLookups(const RuleTables& tables)
{
    // The first row of a code wins: later rows are skipped, not inserted over it.
    auto firstRows = [](const std::vector<RuleRow>& rows, QHash<qint64, Hit>& out) {
        out.reserve(static_cast<qsizetype>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const qint64 key = AccountKey(rows[i].DaiHao);
            if (key != kNoAccount && !out.contains(key))
                out.insert(key, Hit{rows[i].HangCi, static_cast<int>(i) + 1});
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

namespace {

bool Find(const QHash<qint64, RuleLookups::Hit>& rows, qint64 code, RuleLookups::Hit& hit)
{
    const auto it = rows.constFind(code);
    hit = it == rows.constEnd() ? RuleLookups::Hit{} : it.value();
    return it != rows.constEnd();
}

}  // namespace

bool RuleLookups::FindJieFangHang(qint64 code, Hit& hit) const { return Find(jieFang_, code, hit); }

bool RuleLookups::FindDaiFangHang(qint64 code, Hit& hit) const { return Find(daiFang_, code, hit); }
