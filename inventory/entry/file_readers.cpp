#include "inventory/entry/file_readers.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/record_fields.h"
#include "common/text_file.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/sha1_digest.h"

#include <QDir>
#include <QHash>

#include <cstring>

namespace stockel {
namespace {

constexpr int kLineBytes = 146;
constexpr int kWideLineBytes = kLineBytes + kWideQuantityWidth - kFieldWidths[ShuLiang];

bool isBlank(QStringView line)
{
    for (QChar c : line)
        if (c != u' ')
            return false;
    return true;
}

bool isBlank(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

// The character positions of ascending byte offsets of a line's GBK bytes; false when one falls
// inside a two-byte character or beyond the bytes.
template <size_t N>
bool charPositions(const QByteArray& bytes, const std::array<int, N>& offsets, std::array<qsizetype, N>& at)
{
    size_t k = 0;
    qsizetype ch = 0;
    for (int b = 0; k < N;) {
        if (b == offsets[k]) {
            at[k++] = ch;
            continue;
        }
        if (b > offsets[k] || b >= bytes.size())
            return false;
        const auto lead = static_cast<unsigned char>(bytes.at(b));
        b += common::IsGbkLeadByte(lead) ? 2 : 1;
        ++ch;
    }
    return true;
}

// The byte offsets where the fields begin, with the quantity `quantityWidth` bytes wide, and
// where the line ends.
std::array<int, 10> fieldOffsets(int quantityWidth)
{
    std::array<int, 10> bound{};
    for (size_t f = 0; f < 9; ++f)
        bound[f + 1] = bound[f] + (f == ShuLiang ? quantityWidth : kFieldWidths[f]);
    return bound;
}

// Cuts a line of exactly 146 or 156 GBK bytes at the field widths; false when the line has
// another length, a field boundary falls inside a character or a figure's field does not
// begin with a blank.
bool cutAtWidths(QStringView line, const QByteArray& bytes, KuCunHang& row)
{
    if (bytes.size() != kLineBytes && bytes.size() != kWideLineBytes)
        return false;
    const std::array<int, 10> bound =
        fieldOffsets(bytes.size() == kWideLineBytes ? kWideQuantityWidth : kFieldWidths[ShuLiang]);
    std::array<qsizetype, 10> at{};  // the same places in characters
    if (!charPositions(bytes, bound, at))
        return false;
    // Every figure is written after a blank; a line of this length whose fields do not begin so
    // is laid out otherwise (a wider figure) and is read by its blanks.
    for (size_t f = ShuLiang; f < 9; ++f)
        if (at[f] < line.size() && line.at(at[f]) != u' ')
            return false;
    for (size_t f = 0; f < 9; ++f)
        row[f] = common::TrimBlanks(line.mid(at[f], at[f + 1] - at[f]));
    return true;
}

// cutAtWidths on a line's own bytes, which encode back to themselves: each field's bytes are
// trimmed of blanks (never a trail byte) and only they are decoded.
bool cutBytesAtWidths(QByteArrayView bytes, KuCunHang& row)
{
    if ((bytes.size() != kLineBytes && bytes.size() != kWideLineBytes) || !common::GbkRoundTrips(bytes))
        return false;
    const std::array<int, 10> bound =
        fieldOffsets(bytes.size() == kWideLineBytes ? kWideQuantityWidth : kFieldWidths[ShuLiang]);
    // Every bound begins a character. Runs of ASCII are passed eight bytes at a time.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t k = 1;
    for (int b = 0; k < 9;) {
        if (b == bound[k]) {
            ++k;
            continue;
        }
        if (b > bound[k])
            return false;
        quint64 w;
        if (b + 8 <= bound[k] && (std::memcpy(&w, p + b, 8), !(w & 0x8080808080808080ULL))) {
            b += 8;
            continue;
        }
        b += common::IsGbkLeadByte(p[b]) ? 2 : 1;
    }
    for (size_t f = ShuLiang; f < 9; ++f)
        if (bytes[bound[f]] != ' ')
            return false;
    for (size_t f = 0; f < 9; ++f) {
        qsizetype from = bound[f];
        qsizetype to = bound[f + 1];
        while (from < to && bytes[from] == ' ')
            ++from;
        while (to > from && bytes[to - 1] == ' ')
            --to;
        common::AssignValidGbk(bytes.sliced(from, to - from), row[f]);
    }
    return true;
}

// Cuts the serial, code, name and unit of a line at their widths (a writer never widens them)
// and takes the five figures after them at their blanks (a writer widens a figure that does not
// fit, always after a blank); false unless the line is laid out so: its serial one word, a
// blank where the quantity begins, five figures after it.
bool cutTextAtWidths(QStringView line, const QByteArray& bytes, KuCunHang& row)
{
    const std::array<int, 10> all = fieldOffsets(kFieldWidths[ShuLiang]);
    const std::array<int, 5> bound{all[0], all[1], all[2], all[3], all[4]};
    std::array<qsizetype, 5> at{};
    if (!charPositions(bytes, bound, at) || at[4] >= line.size() || line.at(at[4]) != u' ')
        return false;
    KuCunHang cut;
    for (size_t f = 0; f < 4; ++f)
        cut[f] = common::TrimBlanks(line.mid(at[f], at[f + 1] - at[f]));
    if (cut[XuHao].isEmpty() || cut[XuHao].contains(u' '))
        return false;
    size_t f = ShuLiang;
    for (qsizetype c = at[4]; c < line.size();) {
        while (c < line.size() && line.at(c) == u' ')
            ++c;
        if (c == line.size())
            break;
        if (f > FaPiaoHao)
            return false;
        const qsizetype start = c;
        while (c < line.size() && line.at(c) != u' ')
            ++c;
        cut[f++] = line.mid(start, c - start).toString();
    }
    if (f <= FaPiaoHao)
        return false;
    row = cut;
    return true;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Every number field of a line read holds a plain number, as the writers write it: read by its
// leading digits "1,900" would be 1 and "19元" 19.
common::FileStatus checkFigures(const KuCunHang& row, const QString& path, int line)
{
    for (int f : {XuHao, ShuLiang, DanJia, JinE, ShuiE, FaPiaoHao}) {
        const QString& text = row[static_cast<size_t>(f)];
        if (common::PlainAmount(text))
            continue;  // the usual case: nothing to name
        if (const common::FileStatus s = common::CheckFigureField(text, shown(path), line, FieldHeading(f)); !s)
            return s;
    }
    return {};
}

enum class IfMissing { Message, PurchaseRows, YearToDateRows };

struct Reader {
    MonthFile file;
    bool previousMonth = false;  // the file lies in ShangQi, not BenQi
    bool blankSkipped = false;
    IfMissing ifMissing = IfMissing::Message;
};

void purchaseRows(const StockelState& state, KuCunTable& table, int& count)
{
    count = qMin(state.BaoJiaCount, static_cast<int>(table.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(i)];
        KuCunHang& row = table[static_cast<size_t>(i)];
        row[Daihao] = item.Daihao;
        row[MingCheng] = item.MingCheng;
        row[DanWei] = item.DanWei;
        // Figures of an earlier reading must not count again.
        for (int f = ShuLiang; f <= FaPiaoHao; ++f)
            row[static_cast<size_t>(f)].clear();
    }
}

// The year to date without figures: one row per item with its number, code, name and unit.
void emptyYearToDate(StockelState& state)
{
    purchaseRows(state, state.BNLJRows, state.BNLJCount);
    for (int i = 1; i <= state.BNLJCount; ++i)
        state.BNLJRows[static_cast<size_t>(i)][XuHao] = state.BaoJiaRows[static_cast<size_t>(i)].BianHao;
}

// Whether two year-to-date lines hold the same four figures (purchase quantity and amount,
// consumption quantity and amount), as numbers: "100.00" and "100" are one figure.
bool sameFigures(const KuCunHang& a, const KuCunHang& b)
{
    for (int f = ShuLiang; f <= ShuiE; ++f)
        if (common::LeadingNumber(a[static_cast<size_t>(f)]) != common::LeadingNumber(b[static_cast<size_t>(f)]))
            return false;
    return true;
}

bool noFigures(const KuCunHang& row)
{
    for (int f = ShuLiang; f <= ShuiE; ++f)
        if (common::LeadingNumber(row[static_cast<size_t>(f)]) != 0)
            return false;
    return true;
}

// Row r of the year to date becomes item r's: the last line of its code, or else the item's
// code, name and unit without figures. Column 0 keeps what reading left there. The lines left
// out that take figures with them go to leftOut, with their file lines (lineOf).
void alignYearToDate(StockelState& state, const std::vector<int>& lineOf, std::vector<LeftOutYearToDate>* leftOut)
{
    KuCunTable& table = state.BNLJRows;
    QHash<QString, int> lastLine;
    lastLine.reserve(state.BNLJCount);
    for (int i = 1; i <= state.BNLJCount; ++i)
        lastLine.insert(table[static_cast<size_t>(i)][Daihao], i);
    const int items = qMin(state.BaoJiaCount, static_cast<int>(table.size()) - 1);
    std::vector<KuCunHang> aligned(static_cast<size_t>(items) + 1);
    std::vector<bool> used(static_cast<size_t>(state.BNLJCount) + 1, false);
    for (int m = 1; m <= items; ++m) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(m)];
        KuCunHang& row = aligned[static_cast<size_t>(m)];
        const auto found = lastLine.constFind(common::TrimBlanks(item.Daihao));
        if (found != lastLine.constEnd()) {
            row = table[static_cast<size_t>(found.value())];
            used[static_cast<size_t>(found.value())] = true;
        }
        if (row[Daihao].isEmpty()) {
            row = KuCunHang{};
            row[Daihao] = item.Daihao;
            row[MingCheng] = item.MingCheng;
            row[DanWei] = item.DanWei;
        }
    }
    if (leftOut) {
        leftOut->clear();
        const auto lineOfRow = [&](int i) {
            return i <= static_cast<int>(lineOf.size()) ? lineOf[static_cast<size_t>(i - 1)] : i;
        };
        for (int i = 1; i <= state.BNLJCount; ++i) {
            if (used[static_cast<size_t>(i)])
                continue;
            const KuCunHang& row = table[static_cast<size_t>(i)];
            const int last = lastLine.value(row[Daihao]);
            const bool ofAnItem = used[static_cast<size_t>(last)];
            if (ofAnItem ? sameFigures(row, table[static_cast<size_t>(last)]) : noFigures(row))
                continue;  // nothing is lost with it
            leftOut->push_back({lineOfRow(i), row, ofAnItem ? lineOfRow(last) : 0});
        }
    }
    for (int m = 1; m <= items; ++m)
        for (int f = Daihao; f <= FaPiaoHao; ++f)
            table[static_cast<size_t>(m)][static_cast<size_t>(f)] = aligned[static_cast<size_t>(m)][static_cast<size_t>(f)];
    state.BNLJCount = items;
}

// The reading proper, which says nothing: what it has to say goes to `said`, in order.
ReadStatus readQuietly(const StockelState& state, KuCunTable& table, int& count, const Reader& reader,
                       QString* fingerprint, std::vector<int>* lineOf, const FileBytes* given,
                       std::vector<ReadMessage>& said)
{
    count = 0;
    if (lineOf)
        lineOf->clear();
    const QString path = MonthFilePath(reader.previousMonth ? state.ShangQi : state.BenQi, reader.file);
    QByteArray bytes = given ? given->bytes : QByteArray();
    const common::FileStatus got = given ? given->status : common::ReadFileBytes(path, bytes);
    const common::GbkLineViews read = got ? common::ValidGbkLines(bytes, path) : common::GbkLineViews{got, {}};
    if (fingerprint)
        *fingerprint = FileFingerprint(got ? &bytes : nullptr);
    if (!read.status) {
        if (!read.status.notFound) {
            said.push_back({read.status.error, QStringLiteral("错误")});
            return ReadStatus::Failed;
        }
        switch (reader.ifMissing) {
        case IfMissing::Message:
            said.push_back({shown(path) + QStringLiteral("文件不存在！"), QStringLiteral("提示！")});
            break;
        case IfMissing::PurchaseRows:
            purchaseRows(state, table, count);
            break;
        case IfMissing::YearToDateRows:
            break;  // the caller's: it fills the state's year to date
        }
        return ReadStatus::Missing;
    }

    // Every line is read, however many: a table shorter than the file grows to it.
    table.growTo(static_cast<size_t>(read.lines.size()) + 1);
    int firstMisfit = 0;
    int firstBlank = 0;
    int blanks = 0;
    int lineNo = 0;
    for (QByteArrayView line : read.lines) {
        ++lineNo;
        if (reader.blankSkipped && isBlank(line)) {
            if (blanks++ == 0)
                firstBlank = lineNo;
            continue;
        }
        ++count;
        if (lineOf)
            lineOf->push_back(lineNo);
        if (!FenJieHangGbk(line, table[static_cast<size_t>(count)]) && firstMisfit == 0)
            firstMisfit = lineNo;
        if (isBlank(line))
            continue;  // a result file's blank line: a row without figures
        if (const common::FileStatus s = checkFigures(table[static_cast<size_t>(count)], path, lineNo); !s) {
            said.push_back({s.error, QStringLiteral("提示！")});
            count = 0;
            return ReadStatus::Failed;
        }
    }

    if (firstMisfit > 0)
        said.push_back({QStringLiteral("%1  文件中第%2行不是九栏的明细行，按空格分开读入，栏目可能错位")
                            .arg(shown(path), QString::number(firstMisfit)),
                        QStringLiteral("提示！")});
    if (blanks == 1)
        said.push_back({QStringLiteral("%1  文件中第%2行是空行，已跳过，其余各行照常读入。").arg(shown(path)).arg(firstBlank),
                        QStringLiteral("提示")});
    else if (blanks > 1)
        said.push_back({QStringLiteral("%1  文件中有%2个空行（第一个在第%3行），已跳过，其余各行照常读入。")
                            .arg(shown(path))
                            .arg(blanks)
                            .arg(firstBlank),
                        QStringLiteral("提示")});
    return ReadStatus::Read;
}

void say(const std::vector<ReadMessage>& said)
{
    for (const ReadMessage& message : said)
        platform::MsgBox(message.text, platform::Buttons::Ok, message.title);
}

ReadStatus readFile(StockelState& state, KuCunTable& table, int& count, const Reader& reader,
                    QString* fingerprint = nullptr, std::vector<int>* lineOf = nullptr,
                    std::vector<LeftOutYearToDate>* leftOut = nullptr, const FileBytes* given = nullptr)
{
    if (leftOut)
        leftOut->clear();
    std::vector<ReadMessage> said;
    const ReadStatus status = readQuietly(state, table, count, reader, fingerprint, lineOf, given, said);
    if (reader.ifMissing == IfMissing::YearToDateRows) {
        if (status == ReadStatus::Missing) {
            emptyYearToDate(state);
            said.push_back({QStringLiteral("上月本年累计不存在"), QStringLiteral("提示")});
        } else if (status == ReadStatus::Read) {
            alignYearToDate(state, lineOf ? *lineOf : std::vector<int>(), leftOut);
        }
    }
    say(said);
    return status;
}

// The detail files' readers, by file.
struct DetailReader {
    KuCunTable StockelState::*rows;
    int StockelState::*count;
    Reader reader;
};

const DetailReader* detailReader(MonthFile file)
{
    static const DetailReader readers[] = {
        {&StockelState::MingXiSYJCRows, &StockelState::MingXiSYJCCount, {MonthFile::MingXiSYJC, false, true}},
        {&StockelState::MingXiBYGRRows, &StockelState::MingXiBYGRCount,
         {MonthFile::MingXiBYGR, false, true, IfMissing::PurchaseRows}},
        {&StockelState::MingXiBYHYRows, &StockelState::MingXiBYHYCount, {MonthFile::MingXiBYHY, false, true}},
    };
    for (const DetailReader& r : readers)
        if (r.reader.file == file)
            return &r;
    return nullptr;
}

ReadStatus readDetail(StockelState& state, MonthFile file, QString* fingerprint, std::vector<int>* lineOf)
{
    const DetailReader& r = *detailReader(file);
    return readFile(state, state.*r.rows, state.*r.count, r.reader, fingerprint, lineOf);
}

}  // namespace

bool FenJieHang(QStringView line, KuCunHang& row)
{
    for (QString& cell : row)
        cell.clear();
    QByteArray bytes;
    const bool laidOut = line.size() * 2 >= kLineBytes && common::ToGbk(line.toString(), bytes);
    if (laidOut && (cutAtWidths(line, bytes, row) || cutTextAtWidths(line, bytes, row)))
        return true;
    // From the right end, a piece begins where a run of blanks follows a non-blank character.
    int target = FaPiaoHao;
    int pieces = 0;
    qsizetype pieceLength = 0;
    for (qsizetype c = line.size() - 1; c >= 1; --c) {
        ++pieceLength;
        if (line.at(c) == u' ' && line.at(c - 1) != u' ') {
            ++pieces;
            if (target >= Daihao)
                row[static_cast<size_t>(target--)] = common::TrimBlanks(line.mid(c, pieceLength));
            pieceLength = 0;
        }
    }
    row[XuHao] = common::TrimBlanks(line.left(5));
    return pieces == FaPiaoHao || (pieces == 0 && isBlank(line));
}

bool FenJieHangGbk(QByteArrayView line, KuCunHang& row)
{
    if (cutBytesAtWidths(line, row))
        return true;
    QString text;
    common::AssignValidGbk(line, text);
    return FenJieHang(text, row);
}

QString FileFingerprint(const QByteArray* bytes)
{
    if (!bytes)
        return QStringLiteral("-");
    return QString::fromLatin1(platform::Sha1Digest(*bytes).toHex());
}

ReadStatus DuRuJieGuo(StockelState& state, MonthFile file, const FileBytes* read)
{
    switch (file) {
    case MonthFile::JieGuoSYJC:
        return readFile(state, state.JieGuoSYJCRows, state.JieGuoSYJCCount, {file}, nullptr, nullptr, nullptr, read);
    case MonthFile::JieGuoBYGR:
        return readFile(state, state.JieGuoBYGRRows, state.JieGuoBYGRCount, {file, false, false, IfMissing::PurchaseRows},
                        nullptr, nullptr, nullptr, read);
    case MonthFile::JieGuoBYHY:
        return readFile(state, state.JieGuoBYHYRows, state.JieGuoBYHYCount, {file}, nullptr, nullptr, nullptr, read);
    case MonthFile::JieGuoBYJC:
        return readFile(state, state.JieGuoBYJCRows, state.JieGuoBYJCCount, {file}, nullptr, nullptr, nullptr, read);
    default:
        return ReadStatus::Failed;
    }
}

ReadStatus DuRuJieGuoSYJC(StockelState& state) { return DuRuJieGuo(state, MonthFile::JieGuoSYJC); }

ReadStatus DuRuJieGuoBYGR(StockelState& state) { return DuRuJieGuo(state, MonthFile::JieGuoBYGR); }

ReadStatus DuRuJieGuoBYHY(StockelState& state) { return DuRuJieGuo(state, MonthFile::JieGuoBYHY); }

ReadStatus DuRuJieGuoBYJC(StockelState& state) { return DuRuJieGuo(state, MonthFile::JieGuoBYJC); }

ReadStatus DuRuMingXiSYJC(StockelState& state, QString* fingerprint, std::vector<int>* lineOf)
{
    return readDetail(state, MonthFile::MingXiSYJC, fingerprint, lineOf);
}

ReadStatus DuRuMingXiBYGR(StockelState& state, QString* fingerprint, std::vector<int>* lineOf)
{
    return readDetail(state, MonthFile::MingXiBYGR, fingerprint, lineOf);
}

ReadStatus DuRuMingXiBYHY(StockelState& state, QString* fingerprint, std::vector<int>* lineOf)
{
    return readDetail(state, MonthFile::MingXiBYHY, fingerprint, lineOf);
}

DetailReading ReadDetailQuietly(StockelState& state, MonthFile file)
{
    DetailReading reading;
    const DetailReader* r = detailReader(file);
    if (!r)
        return reading;
    reading.status = readQuietly(state, state.*r->rows, state.*r->count, r->reader, &reading.fingerprint,
                                 &reading.lineOf, nullptr, reading.said);
    return reading;
}

ReadStatus TellReading(const DetailReading& reading)
{
    say(reading.said);
    return reading.status;
}

ReadStatus DuRuBNLJ(StockelState& state, std::vector<LeftOutYearToDate>* leftOut)
{
    // The lines of the rows, to name those the alignment leaves out.
    std::vector<int> lineOf;
    return readFile(state, state.BNLJRows, state.BNLJCount, {MonthFile::BNLJ, true, true, IfMissing::YearToDateRows},
                    nullptr, leftOut ? &lineOf : nullptr, leftOut);
}

}  // namespace stockel
