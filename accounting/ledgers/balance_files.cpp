/*
 * Reads, checks and lays out the fixed-width balance records of the three subsidiary ledgers. On
 * the way in, each line is cut into a record and checked, the records go into a BalanceTable, and
 * listed codes without a record are added after them; the per-ledger loaders only choose the file
 * and the code lists. On the way out, one shared builder lays out the line, and the ledgers differ
 * only in where the blank in an amount stands. The builders return the line and leave writing it
 * to the caller.
 */
#include "accounting/ledgers/balance_files.h"

#include "accounting/workbench/data_files.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/packed_lines.h"
#include "platform/program_folder.h"

#include <cmath>

namespace {

constexpr int CodeBytes = 10;
constexpr int AmountBytes = 20;
constexpr int NameBytes = 100;
// 10 + 3 * 20 + 100 = 170 bytes. The same widths cut the lines read and lay out the lines written,
// so changing one also makes existing files unreadable at their old positions.
constexpr int LineBytes = CodeBytes + 3 * AmountBytes + NameBytes;

enum class Mask {
    TrailingBlank,  // "0.00 "
    LeadingBlank,   // " 0.00": the sign goes before the blank, as the mask puts it first
};

// The amount field: blanks when the formatted amount is zero.
QString amountField(const QString& text, Mask mask)
{
    const double value = common::LeadingNumber(text);
    // Formatted without its sign, so that the zero test below sees what would be written: -0.004
    // gives "0.00" and becomes blanks, not "-0.00".
    const QString digits = common::FormatMask(std::fabs(value), u"0.00");
    if (common::LeadingNumber(digits) == 0.0)
        return QString();
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // For -580 the trailing form is "-580.00 ", 8 bytes, which leaves 12 blanks of padding before
    // it.
    return mask == Mask::TrailingBlank ? sign + digits + QLatin1Char(' ') : sign + QLatin1Char(' ') + digits;
}

common::RecordLine recordLine(const YuEJiLu& r, bool january, Mask mask)
{
    common::RecordLine line;
    // The order of the calls is the order of the fields in the line. Only the name is cut to fit;
    // a code or amount goes in whole, because a shortened one would pass for another code or
    // figure.
    line.field(r.DaiHao, CodeBytes)
        .field(january ? QString() : amountField(r.JieFangLeiJi, mask), AmountBytes)
        .field(january ? QString() : amountField(r.DaiFangLeiJi, mask), AmountBytes)
        .field(amountField(r.YuE, mask), AmountBytes)
        .field(common::LeftGbkBytes(r.MingCheng, NameBytes), NameBytes);
    return line;
}

// How much shorter than its layout a record holding these amounts may be written: an amount
// the detail-ledger opening window wrote stands short of its field by MingXiOpeningShortfall.
int shortfall(const YuEJiLu& r)
{
    // A record with 1500.00 in one field and two blank ones may be 1 byte short, so 169 bytes are
    // enough. Blank fields add nothing, as they are written at full width.
    int bytes = 0;
    for (const QString* amount : {&r.JieFangLeiJi, &r.DaiFangLeiJi, &r.YuE})
        if (!amount->isEmpty())
            bytes += MingXiOpeningShortfall(common::LeadingNumber(*amount));
    return bytes;
}

common::FileStatus loadShangQi(const LedrinState& state, DataFile file, const QStringList& codes,
                               const QStringList& names, int count, BalanceTable& table)
{
    const QString path = DataFilePath(file, platform::ProgramFolder(), state.BenQi, state.ShangQi);
    return LoadBalanceTable(path, codes, names, count, table);
}

}  // namespace

void BalanceTable::clear()
{
    // The index holds row numbers, so it must be emptied together with the rows.
    rows_.clear();
    first_.clear();
    fromFile_ = 0;
}

void BalanceTable::append(const YuEJiLu& row)
{
    // Only the first row of a code is indexed; later ones stay in rows() but find() never returns
    // them. The size is taken before the push, so it is the new row's own number.
    if (!first_.contains(row.DaiHao))
        first_.insert(row.DaiHao, rows_.size());
    rows_.push_back(row);
}

const YuEJiLu* BalanceTable::find(const QString& code) const
{
    const auto it = first_.constFind(code);
    // The pointer leads into the vector, so a later append() or clear() can leave it dangling.
    return it == first_.constEnd() ? nullptr : &rows_[*it];
}

YuEJiLu ParseYuEJiLu(QStringView line)
{
    const std::vector<QString> f =
        common::CutByteFields(line, {CodeBytes, AmountBytes, AmountBytes, AmountBytes, NameBytes});
    // The values are matched to the members by position, so the struct's order must stay that of
    // the fields in the line.
    return YuEJiLu{f[0], f[1], f[2], f[3], f[4]};
}

BalanceRead ReadBalanceFile(const QString& path)
{
    BalanceRead r;
    const common::ReadLines read = common::ReadPackedLines(path);
    r.status = read.status;
    r.records.reserve(static_cast<size_t>(read.lines.size()));
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        YuEJiLu record = ParseYuEJiLu(read.lines.at(i));
        const int line = static_cast<int>(i) + 1;
        // The record is parsed before its line is checked, because the shortest length allowed
        // depends on the amounts it holds.
        if (const common::FileStatus s = common::CheckAmountRecord(
                read.lines.at(i), LineBytes,
                {{record.JieFangLeiJi, u"借方累计"}, {record.DaiFangLeiJi, u"贷方累计"}, {record.YuE, u"余额"}}, path,
                line, shortfall(record));
            !s) {
            r.status = s;
            // One bad record drops those already read, so no caller works with part of the
            // balances.
            r.records.clear();
            return r;
        }
        r.records.push_back(std::move(record));
    }
    return r;
}

common::FileStatus LoadBalanceTable(const QString& path, const QStringList& codes, const QStringList& names, int count,
                                    BalanceTable& table)
{
    table.clear();
    const BalanceRead read = ReadBalanceFile(path);
    for (const YuEJiLu& r : read.records)
        table.append(r);
    // Must stand between the two loops: it marks where the file's records end and the added rows
    // begin. With A01 twice in the file and A01 and A02 listed, fromFile() is 2 and size() is 3.
    table.endOfFile();
    for (int i = 0; i < count && i < codes.size(); ++i) {
        const QString code = common::TrimBlanks(codes.at(i));
        // Looking the code up first keeps the file's record, and gives a code listed twice only
        // one added row.
        if (table.find(code))
            continue;
        table.append(YuEJiLu{code, QString(), QString(), QString(), common::TrimBlanks(names.value(i))});
    }
    return read.status;
}

// In each of these three loaders the file, both lists and the count must belong to one ledger;
// otherwise the table gains rows for another ledger's codes.
common::FileStatus LoadShangQiYingShou(const LedrinState& state, BalanceTable& table)
{
    return loadShangQi(state, DataFile::ShangQiYSK, state.YingShouGongSiDaiHao, state.YingShouGongSiMingCheng,
                       state.YingShouGongSiShu, table);
}

common::FileStatus LoadShangQiYingFu(const LedrinState& state, BalanceTable& table)
{
    return loadShangQi(state, DataFile::ShangQiYFK, state.YingFuGongSiDaiHao, state.YingFuGongSiMingCheng,
                       state.YingFuGongSiShu, table);
}

common::FileStatus LoadShangQiMingXi(const LedrinState& state, BalanceTable& table)
{
    return loadShangQi(state, DataFile::ShangQiMXZ, state.GongSiKeMuDaiHao, state.GongSiKeMuMingCheng,
                       state.GongSiKeMuShu, table);
}

int MingXiOpeningShortfall(double value)
{
    // For 0.5 this is "0.50 ", 5 bytes, less ".50", 3 bytes, which gives 2.
    return common::ByteLen(common::FormatMask(value, u"0.00") + QLatin1Char(' '))
           - common::ByteLen(common::FormatAmount(value));
}

QString CarriedName(const QString& listedName, const QString& recordName)
{
    const QString listed = common::TrimBlanks(listedName);
    // A listed name of blanks alone counts as none, so it cannot wipe out the record's name.
    return listed.isEmpty() ? recordName : listed;
}

common::RecordLine YingShouYingFuRecordLine(const YuEJiLu& record, bool january)
{
    return recordLine(record, january, Mask::TrailingBlank);
}

common::RecordLine MingXiRecordLine(const YuEJiLu& record, bool january)
{
    return recordLine(record, january, Mask::LeadingBlank);
}

bool ShowLastBalance(const QString& path, YuEJiLu& last)
{
    // The whole file is read and checked, so a bad line anywhere leaves the display row without a
    // record, even when the last line is good.
    const BalanceRead r = ReadBalanceFile(path);
    if (!r.status || r.records.empty())
        return false;
    const YuEJiLu& l = r.records.back();
    last = YuEJiLu{l.DaiHao, common::ShownAmount(l.JieFangLeiJi), common::ShownAmount(l.DaiFangLeiJi),
                   common::ShownAmount(l.YuE), l.MingCheng};
    return true;
}
