/*
 * Formats, cuts and reads the lines of a PHB file. PHBLine and ParsePHBHang share the same four
 * byte widths, so a change to one of them affects writing, reading and the 70-byte length check
 * together. ReadPHB parses and checks line by line, and ShowLastPHB relies on it for the last
 * entry.
 */
#include "accounting/statements/phb_file.h"

#include "common/gbk.h"
#include "common/numbers.h"
#include "common/packed_lines.h"

namespace {
constexpr int CodeBytes = 10;
constexpr int NameBytes = 20;
constexpr int AmountBytes = 20;
constexpr int LineBytes = CodeBytes + NameBytes + 2 * AmountBytes;
}  // namespace

common::RecordLine PHBLine(const QString& daiHao, const QString& mingCheng, double jieFang, double daiFang)
{
    common::RecordLine line;
    line.field(daiHao, CodeBytes)
        .field(common::LeftGbkBytes(mingCheng, NameBytes), NameBytes)
        .amount(common::RoundTo(jieFang, 2), AmountBytes)
        .amount(common::RoundTo(daiFang, 2), AmountBytes);
    return line;
}

PHBHang ParsePHBHang(QStringView line)
{
    const std::vector<QString> f = common::CutByteFields(line, {CodeBytes, NameBytes, AmountBytes, AmountBytes});
    return PHBHang{f[0], f[1], f[2], f[3]};
}

PHBRead ReadPHB(const QString& path)
{
    PHBRead r;
    const common::ReadLines read = common::ReadPackedLines(path);
    r.status = read.status;
    r.lines.reserve(static_cast<size_t>(read.lines.size()));
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        PHBHang hang = ParsePHBHang(read.lines.at(i));
        const int line = static_cast<int>(i) + 1;
        if (const common::FileStatus s = common::CheckAmountRecord(
                read.lines.at(i), LineBytes, {{hang.JieFang, u"借方"}, {hang.DaiFang, u"贷方"}}, path, line);
            !s) {
            // A bad third line also discards the two already collected, so callers cannot mistake
            // a part for the whole file.
            r.status = s;
            r.lines.clear();
            return r;
        }
        r.lines.push_back(std::move(hang));
    }
    return r;
}

bool ShowLastPHB(const QString& path, PHBHang& last)
{
    const PHBRead r = ReadPHB(path);
    // The whole file has been checked by now, so a bad line anywhere gives false, even when the
    // last line is good.
    if (!r.status || r.lines.empty())
        return false;
    const PHBHang& l = r.lines.back();
    last = PHBHang{l.DaiHao, l.MingCheng, common::ShownAmount(l.JieFang), common::ShownAmount(l.DaiFang)};
    return true;
}
