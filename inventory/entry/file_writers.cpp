#include "inventory/entry/file_writers.h"

#include "common/append_file.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/text_file.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <vector>

namespace stockel {
namespace {

enum class LeaveOut { Never, ZeroQuantity, ZeroPurchaseAmountAndConsumptionQuantity };

struct WriterRule {
    bool append = false;
    int first = 1;
    int last = 0;
    LeaveOut leaveOut = LeaveOut::Never;
    int trimUpTo = -1;          // the texts among fields 0..trimUpTo are trimmed first
    bool runningNumber = false;  // field 0 becomes 1, 2, 3 ... of the lines written
    bool noFigures = false;      // fields 4 to 7 are written as 0
    const FieldMasks* masks = &kDetailMasks;
    int quantityWidth = kFieldWidths[ShuLiang];
};

// A line's bytes as most are written (fields at their widths, CR LF), and room for a wider
// figure: the file's bytes are reserved once.
constexpr qsizetype kLineBytesReserved = 192;

double valueOf(const KuCunHang& row, int field) { return common::LeadingNumber(row[static_cast<size_t>(field)]); }

bool leftOut(const KuCunHang& row, LeaveOut rule)
{
    switch (rule) {
    case LeaveOut::Never:
        return false;
    case LeaveOut::ZeroQuantity:
        return valueOf(row, ShuLiang) == 0;
    case LeaveOut::ZeroPurchaseAmountAndConsumptionQuantity:
        return valueOf(row, DanJia) == 0 && valueOf(row, JinE) == 0;
    }
    return false;
}

bool yearToDate(const StockelState& state) { return state.LuRuMoShi == QStringLiteral("本年累计"); }

LeaveOut pageLeaveOut(const StockelState& state)
{
    return yearToDate(state) ? LeaveOut::ZeroPurchaseAmountAndConsumptionQuantity : LeaveOut::ZeroQuantity;
}

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

int lastRow(const KuCunTable& table, const WriterRule& rule) { return qMin(rule.last, static_cast<int>(table.size()) - 1); }

// The row as the rule writes it, and as the writer leaves it in the table.
KuCunHang rowAsWritten(const KuCunHang& source, const WriterRule& rule, qint16& running)
{
    KuCunHang row = source;
    // Only the texts: the figures are read through their blanks and written anew by their masks,
    // so a figure written before keeps its text and makes no new one.
    for (int f = Daihao; f <= std::min<int>(rule.trimUpTo, DanWei); ++f)
        row[static_cast<size_t>(f)] = common::TrimBlanks(row[static_cast<size_t>(f)]);
    if (rule.runningNumber)
        row[XuHao] = QString::number(++running);
    if (rule.noFigures)
        for (int f = ShuLiang; f <= ShuiE; ++f)
            row[static_cast<size_t>(f)].clear();
    FormatNumberFields(row, *rule.masks);
    return row;
}

// What writeRows leaves in the table once written, without writing.
void putRowsAsWritten(KuCunTable& table, const WriterRule& rule)
{
    qint16 running = 0;
    const int last = lastRow(table, rule);
    for (int r = qMax(rule.first, 0); r <= last; ++r) {
        const size_t at = static_cast<size_t>(r);
        if (!leftOut(table[at], rule.leaveOut))
            table[at] = rowAsWritten(table[at], rule, running);
    }
}

// The rows of the rule laid out in the file's bytes: nothing written or told yet.
PendingRows layOutRows(const KuCunTable& table, const QString& path, const WriterRule& rule, qint32 next)
{
    PendingRows p;
    p.file = MatchLetterCase(path);
    p.append = rule.append;
    p.following = next;
    qint16 running = 0;
    const int first = qMax(rule.first, 0);
    const int last = lastRow(table, rule);
    if (last >= first) {
        p.bytes.reserve(static_cast<qsizetype>(last - first + 1) * kLineBytesReserved);
        p.written.reserve(static_cast<size_t>(last - first + 1));
    }
    for (int r = first; r <= last; ++r) {
        const size_t at = static_cast<size_t>(r);
        if (leftOut(table[at], rule.leaveOut))
            continue;
        KuCunHang row = rowAsWritten(table[at], rule, running);
        if (!AppendLineBytes(row, rule.quantityWidth, p.bytes)) {
            const LaidOutLine line = LayOutLine(row, rule.quantityWidth);
            p.refusal = QStringLiteral("%1\n序号%2、代号%3 的%4：%5\n数据没有存盘。")
                            .arg(shownPath(p.file), common::TrimBlanks(row[XuHao]), common::TrimBlanks(row[Daihao]),
                                 FieldHeading(line.badField), line.error);
            return p;
        }
        p.following = static_cast<qint32>(valueOf(row, XuHao)) + 1;  // fits its five bytes
        p.written.emplace_back(at, std::move(row));
    }
    return p;
}

// Writes what layOutRows made of the rows, and tells; on success returns the serial after the
// last line written through `next` (unchanged when no line was written).
bool writeLaidOut(PendingRows& p, KuCunTable& table, qint32* next, QString* fingerprint)
{
    if (!p.refusal.isEmpty()) {
        platform::MsgBox(p.refusal, platform::Buttons::Ok, QStringLiteral("错误"));
        return false;
    }
    const common::FileStatus status = p.append ? common::AppendBytes(p.file, p.bytes) : common::WriteFileAtomic(p.file, p.bytes);
    if (!status.inPlace()) {
        platform::MsgBox(status.error + QStringLiteral("\n数据没有存盘。"), platform::Buttons::Ok,
                         QStringLiteral("错误"));
        return false;
    }
    if (!status)  // the file is replaced; only its folder's sync failed
        platform::MsgBox(status.error, platform::Buttons::Ok, QStringLiteral("提示！"));
    for (auto& [at, row] : p.written)
        table[at] = std::move(row);
    if (next)
        *next = p.following;
    if (fingerprint)
        *fingerprint = FileFingerprint(&p.bytes);
    platform::MsgBox(QStringLiteral("存盘完毕"));
    return true;
}

bool writeRows(KuCunTable& table, const QString& path, const WriterRule& rule, qint32* next = nullptr,
               QString* fingerprint = nullptr)
{
    PendingRows laidOut = layOutRows(table, path, rule, next ? *next : 0);
    return writeLaidOut(laidOut, table, next, fingerprint);
}

WriterRule resultRule(int items)
{
    WriterRule rule;
    rule.last = items;
    rule.trimUpTo = ShuiE;
    return rule;
}

WriterRule carriedRule(int items)
{
    WriterRule rule;
    rule.last = items;
    rule.leaveOut = LeaveOut::ZeroQuantity;
    rule.trimUpTo = ShuiE;
    rule.runningNumber = true;
    return rule;
}

}  // namespace

bool ShuChuJieGuo(const StockelState& state, KuCunTable& table, const QString& path, QString* fingerprint)
{
    return writeRows(table, path, resultRule(state.BaoJiaCount), nullptr, fingerprint);
}

PendingRows LayOutJieGuo(const StockelState& state, const KuCunTable& table, const QString& path)
{
    return layOutRows(table, path, resultRule(state.BaoJiaCount), 0);
}

bool ShuChuJieGuo(PendingRows& laidOut, KuCunTable& table, QString* fingerprint)
{
    return writeLaidOut(laidOut, table, nullptr, fingerprint);
}

void ShuChuJieGuoRows(KuCunTable& table, int items) { putRowsAsWritten(table, resultRule(items)); }

bool ZhuiJiaHang(StockelState& state, KuCunTable& table, const QString& path)
{
    WriterRule rule;
    rule.append = true;
    rule.first = 0;
    rule.last = kPageRows - 1;
    rule.leaveOut = pageLeaveOut(state);
    rule.masks = yearToDate(state) ? &kYearToDateEntryMasks : &kDetailMasks;
    return writeRows(table, path, rule, &state.XiaYiXuHao);
}

bool PageRowWritten(const StockelState& state, const KuCunHang& row) { return !leftOut(row, pageLeaveOut(state)); }

bool ShuChuMingXi(StockelState& state, KuCunTable& table, const QString& path, qint32 count, QString* fingerprint)
{
    WriterRule rule;
    rule.last = count;
    rule.leaveOut = LeaveOut::ZeroQuantity;
    return writeRows(table, path, rule, &state.XiaYiXuHao, fingerprint);
}

bool JieZhuanXiaYue(const StockelState& state, KuCunTable& table, const QString& path)
{
    return writeRows(table, path, carriedRule(state.BaoJiaCount));
}

void JieZhuanXiaYueRows(KuCunTable& table, int items) { putRowsAsWritten(table, carriedRule(items)); }

bool ShuChuBNLJ(const StockelState& state, KuCunTable& table, const QString& path)
{
    WriterRule rule;
    rule.noFigures = common::IsJanuaryPeriod(state.BenQi);
    rule.last = state.BaoJiaCount;
    rule.trimUpTo = FaPiaoHao;
    rule.runningNumber = true;
    rule.masks = &kYearToDateMasks;
    rule.quantityWidth = kWideQuantityWidth;
    return writeRows(table, path, rule);
}

}  // namespace stockel
