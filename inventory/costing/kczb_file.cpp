/*
 * Turns the KCZB export into a vector of four-number records. The text is read whole as GBK lines,
 * then each line is cut at separators, and the pieces fill a four-slot buffer that is copied into
 * the vector at each fourth number. Every failure shows one message and returns false with the
 * vector empty, so a caller gets either the complete list or nothing.
 */
#include "inventory/costing/kczb_file.h"

#include "common/numbers.h"
#include "common/record_fields.h"
#include "common/text_file.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <array>

namespace stockel {
namespace {

const QString kNotMade = QStringLiteral("，库存表没有生成。");
// A record as Ledrin's export writes it: four numbers of five digits, the first three each
// followed by three blanks.
constexpr int kRecordBytes = 29;

void refuse(const QString& path, const QString& cause)
{
    platform::MsgBox(QDir::toNativeSeparators(path) + QStringLiteral("  ") + cause + kNotMade, platform::Buttons::Ok,
                     QStringLiteral("提示！"));
}

bool isSeparator(QChar c) { return c == u' ' || c == u'\t' || c == u','; }

}  // namespace

QString KCZBPath(const StockelState& state)
{
    return MatchLetterCase(platform::ProgramPath(state.BenQi + QStringLiteral("/KCZB")));
}

bool ReadKCZB(const QString& path, std::vector<KCZBHang>& records)
{
    records.clear();
    const common::ReadLines read = common::ReadGbkLines(path);
    if (!read.status) {
        if (read.status.notFound)
            platform::MsgBox(QDir::toNativeSeparators(path) + QStringLiteral("  文件不存在"), platform::Buttons::Ok,
                             QStringLiteral("提示！"));
        else
            platform::MsgBox(read.status.error + kNotMade, platform::Buttons::Ok, QStringLiteral("错误"));
        return false;
    }
    if (read.lines.isEmpty()) {
        refuse(path, QStringLiteral("文件是空的，没有标题行"));
        return false;
    }

    std::array<qint32, 4> numbers{};
    // Kept across lines, so a record is closed by its fourth number and not by the line end: a
    // line of five numbers leaves held at 1 for the next line.
    int held = 0;  // numbers of the record being read
    int lastLine = 1;
    for (qsizetype l = 1; l < read.lines.size(); ++l) {
        const QStringView line = read.lines.at(l);
        const common::FileStatus whole = line.trimmed().isEmpty()
                                             ? common::FileStatus{}
                                             : common::CheckRecordLength(line, kRecordBytes, path, static_cast<int>(l) + 1);
        if (!whole) {
            platform::MsgBox(whole.error + QStringLiteral("库存表没有生成。"), platform::Buttons::Ok, QStringLiteral("提示！"));
            records.clear();
            return false;
        }
        // The body moves i itself, by one over a separator or to the end of a number, so runs of
        // separators give no empty piece. In "10105,  12" the first piece is 0 to 4, and the next
        // starts at 8.
        for (qsizetype i = 0; i < line.size();) {
            if (isSeparator(line.at(i))) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < line.size() && !isSeparator(line.at(end)))
                ++end;
            const QStringView piece = line.mid(i, end - i);
            i = end;
            lastLine = static_cast<int>(l) + 1;
            if (!common::PlainWholeNumber(piece, numbers[static_cast<size_t>(held)])) {
                refuse(path, QStringLiteral("第%1行的“%2”不是整数").arg(lastLine).arg(piece));
                records.clear();
                return false;
            }
            if (++held < 4)
                continue;
            held = 0;
            records.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
        }
    }
    // held is 1 to 3 when the file ends inside a record; the complete records before it are
    // dropped too.
    if (held != 0) {
        refuse(path, QStringLiteral("最后一条记录到第%1行只有%2个数，不完整").arg(lastLine).arg(held));
        records.clear();
        return false;
    }
    return true;
}

}  // namespace stockel
