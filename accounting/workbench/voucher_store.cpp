#include "accounting/workbench/voucher_store.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_scan.h"
#include "common/append_journal.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/packed_lines.h"
#include "common/period.h"
#include "common/strings.h"
#include "common/temp_files.h"
#include "platform/program_folder.h"

#include <QFile>

#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace {

using voucher_scan::kMaxHang;
using voucher_scan::kMaxLuRuHao;

using voucher_scan::kRowWidths;
constexpr const char16_t* kRowFieldNames[] = {u"代号", u"科目", u"借方", u"贷方", u"公司代号"};

common::FileStatus failure(const QString& text) { return common::Failed(text); }

// SR as this run last saw it read through or appended to, under its lock: the file's identity,
// length and change times, and its last entry number. A save that finds SR exactly so numbers
// on without reading the month again; any change by anyone (another Ledrin, an editor) shows
// in the length or the change times, and the save reads the store as always.
struct SeenStore {
    QString path;
    struct stat st {};
    int last = 0;  // 0: no voucher
};

SeenStore& seenStore()
{
    static SeenStore seen;
    return seen;
}

void rememberStore(const QString& path, int last)
{
    SeenStore& seen = seenStore();
    seen.path.clear();
    if (::stat(QFile::encodeName(path).constData(), &seen.st) == 0) {
        seen.path = path;
        seen.last = last;
    }
}

std::optional<int> recallStore(const QString& path)
{
    const SeenStore& seen = seenStore();
    struct stat now;
    if (seen.path != path || ::stat(QFile::encodeName(path).constData(), &now) != 0)
        return std::nullopt;
    const struct stat& was = seen.st;
    const bool same = now.st_dev == was.st_dev && now.st_ino == was.st_ino && now.st_size == was.st_size
        && now.st_mtim.tv_sec == was.st_mtim.tv_sec && now.st_mtim.tv_nsec == was.st_mtim.tv_nsec
        && now.st_ctim.tv_sec == was.st_ctim.tv_sec && now.st_ctim.tv_nsec == was.st_ctim.tv_nsec;
    if (!same)
        return std::nullopt;
    return seen.last;
}

// Reads SR under a lock already held: packs it when it holds blank lines (when the rewrite
// fails, they are skipped in memory and lines are counted as the file holds them) and applies
// the reading rule, building the vouchers or only counting.
voucher_scan::Scan readLocked(const QString& path, voucher_scan::Mode mode)
{
    QByteArray bytes;
    const common::FileStatus read = common::ReadFileBytes(path, bytes);
    if (!read) {
        voucher_scan::Scan none;
        none.read.status = read;
        return none;
    }
    voucher_scan::Scan scan = voucher_scan::ScanStore(bytes, path, mode);
    QByteArray packed;
    if (scan.sawBlank && common::PackBytes(bytes, packed) && common::WriteFileAtomic(path, packed).inPlace())
        scan = voucher_scan::ScanStore(packed, path, mode);  // lines numbered as the packed file holds them
    if (scan.read.status)
        rememberStore(path, scan.lastLuRuHao);
    return scan;
}

// The next entry number after a read: 0 with the reason when there is none.
int nextAfter(const voucher_scan::Scan& scan, const QString& path, QString* why)
{
    const VoucherRead& r = scan.read;
    if (!r.status && !r.status.notFound) {
        if (why)
            *why = r.status.error;
        return 0;
    }
    const int next = scan.lastLuRuHao + 1;
    if (next > kMaxLuRuHao) {
        if (why)
            *why = QStringLiteral("凭证库文件“%1”的录入号已到%2，本期不能再存凭证").arg(path).arg(kMaxLuRuHao);
        return 0;
    }
    return next;
}

// A reader's lock: shared; refused (status and unfinished set) while a cut-off save waits to
// be undone by a start-up or a save, since readers never undo one. A save that finished but
// could not clear its intent record is no such save: the record is cleared here. A missing
// period folder is no failure for a reader (it then finds no store).
common::FileLock lockForReading(const QString& srPath, const QString& folder, common::FileStatus& status,
                                bool& unfinished)
{
    common::FileLock lock = common::FileLock::Acquire(srPath, common::FileLock::Mode::Shared, status);
    if (!status && status.notFound)
        status = {};
    if (status && common::AppendPending(lock) && !common::ClearFinishedAppend(lock, folder)) {
        status = failure(kUnfinishedSaveMessage);
        unfinished = true;
    }
    return lock;
}

// A writer's lock: exclusive, and taken first of all to undo a save that was cut off (undone:
// there was one). status carries either failure. No reader packs SR or JX meanwhile, so what a
// pack killed earlier left of them is removed here too (SR is seldom rewritten otherwise).
common::FileLock lockForSaving(const QString& srPath, const QString& folder, common::FileStatus& status, bool& undone)
{
    common::FileLock lock = common::FileLock::Acquire(srPath, common::FileLock::Mode::Exclusive, status);
    if (!status)
        return lock;
    const common::AppendRecovery recovered = common::RecoverAppends(lock, folder);
    undone = recovered.undone;
    status = recovered.status;
    for (const QString& file : {srPath, folder + QStringLiteral("/JX")})
        common::RemoveStaleTemporaries(folder, common::AtomicTempNames(file));
    return lock;
}

QString fieldName(int i) { return QString::fromUtf16(kRowFieldNames[i]); }

}  // namespace

qint32 PingZhengHang::DaiHaoValue() const
{
    const double v = common::LeadingNumber(DaiHao);
    return std::fabs(v) < 2147483647.0 ? static_cast<qint32>(std::nearbyint(v)) : 0;
}

double PingZhengHang::JieFangValue() const { return common::LeadingNumber(JieFang); }
double PingZhengHang::DaiFangValue() const { return common::LeadingNumber(DaiFang); }

VoucherStore::VoucherStore(const QString& periodFolder) : folder_(periodFolder) {}

VoucherStore VoucherStore::Current(const LedrinState& state)
{
    return VoucherStore(common::PeriodFolder(platform::ProgramFolder(), state.BenQi));
}

QString VoucherStore::SRPath() const { return folder_ + QStringLiteral("/SR"); }
QString VoucherStore::JXPath() const { return folder_ + QStringLiteral("/JX"); }

VoucherRead VoucherStore::Parse(const QStringList& lines, const QString& path)
{
    QByteArray bytes;
    if (const common::FileStatus s = common::EncodeLines(lines, bytes); !s) {
        VoucherRead r;
        r.status = s;
        return r;
    }
    return voucher_scan::ScanStore(bytes, path, voucher_scan::Mode::Vouchers).read;
}

VoucherRead VoucherStore::Read() const
{
    VoucherRead r;
    const common::FileLock lock = lockForReading(SRPath(), folder_, r.status, r.unfinishedSave);
    if (!r.status)
        return r;
    return readLocked(SRPath(), voucher_scan::Mode::Vouchers).read;
}

TaxJournal VoucherStore::ReadTaxJournal() const
{
    TaxJournal t;
    const common::FileLock lock = lockForReading(SRPath(), folder_, t.status, t.unfinishedSave);
    if (!t.status)
        return t;
    const common::ReadLines lines = common::ReadPackedLines(JXPath());
    t.status = lines.status;
    if (!t.status)
        return t;
    for (qsizetype i = 0; i < lines.lines.size(); ++i) {
        const QString& line = lines.lines[i];
        const QStringView kind = QStringView(line).left(3);
        const bool input = kind == u"298";
        if (!input && kind != u"299")
            continue;
        const QString text = common::TrimBlanks(QStringView(line).mid(qMin<qsizetype>(4, line.size())));
        const double amount = common::LeadingNumber(text);
        (input ? t.JinXiangShuiJin : t.XiaoXiangShuiJin) += amount;
        // The save writes the kind, a colon and the amount; anything else is read by its leading
        // number from the fifth character on, which may be another amount.
        QString why;
        if (line.size() > 3 && line[3] != u':')
            why = QStringLiteral("第4个字符不是冒号（应写作“%1:金额”）").arg(kind);
        else if (!text.isEmpty() && !common::PlainAmount(text))
            why = QStringLiteral("金额“%1”不是数字").arg(text);
        if (!why.isEmpty())
            t.notPlain << QStringLiteral("税金文件“%1”第%2行“%3”：%4，读作%5%6")
                              .arg(JXPath())
                              .arg(i + 1)
                              .arg(line, why, input ? QStringLiteral("进项税金") : QStringLiteral("销项税金"),
                                   common::FormatMask(amount, u"#,##0.00"));
    }
    t.JinXiangShuiJin = common::RoundTo(t.JinXiangShuiJin, 2);
    t.XiaoXiangShuiJin = common::RoundTo(t.XiaoXiangShuiJin, 2);
    return t;
}

int VoucherStore::NextLuRuHao(QString* why) const
{
    voucher_scan::Scan scan;
    const common::FileLock lock = lockForReading(SRPath(), folder_, scan.read.status, scan.read.unfinishedSave);
    if (scan.read.status)
        scan = readLocked(SRPath(), voucher_scan::Mode::Count);
    return nextAfter(scan, SRPath(), why);
}

QString VoucherStore::FormatRow(const PingZhengHang& row, int index, QString& line)
{
    const QString texts[] = {row.DaiHao, row.KeMu, row.JieFang, row.DaiFang, row.GongSiDaiHao};
    const QString where = QStringLiteral("第%1行").arg(index + 1);
    if (common::TrimBlanks(row.DaiHao).isEmpty())
        return where + QStringLiteral("没有代号");
    if (!common::AllDigits(common::TrimBlanks(row.DaiHao)))
        return where + QStringLiteral("代号“%1”不是数字").arg(row.DaiHao);
    common::RecordLine rec;
    int shift = 0;  // positions the Chinese characters so far move the later fields left
    for (int f = 0; f < 5; ++f) {
        const QString& text = texts[f];
        rec.field(text, kRowWidths[f]);
        if (!rec.ok())
            return where + fieldName(f) + rec.error();
        const int bytes = common::ByteLen(text);
        if (kRowWidths[f] - bytes < shift)
            return where + QStringLiteral("%1“%2”太长：前面的科目名称每个汉字占去一个位置，此栏最多只能有%3个字符")
                               .arg(fieldName(f), text)
                               .arg(kRowWidths[f] - shift);
        shift += bytes - static_cast<int>(text.size());
    }
    line = rec.text();
    return QString();
}

QString VoucherStore::FormatVoucher(const PingZheng& v, QStringList& lines)
{
    lines.clear();
    if (v.LuRuHao < 1 || v.LuRuHao > kMaxLuRuHao)
        return QStringLiteral("录入号%1不在1至%2之间").arg(v.LuRuHao).arg(kMaxLuRuHao);
    if (v.RiQi < 0 || v.Month() < 1 || v.Month() > 12 || v.Day() > 31)
        return QStringLiteral("日期%1不是月份和日").arg(v.RiQi);
    if (v.HangShu() < 1 || v.HangShu() > kMaxHang)
        return QStringLiteral("行数%1不在1至%2之间").arg(v.HangShu()).arg(kMaxHang);
    const QString five(5, QLatin1Char(' '));
    lines.append(common::FormatMask(v.HangShu(), u"####") + five + common::FormatMask(v.LuRuHao, u"#####") + five
                 + common::FormatMask(v.Month(), u"00") + common::FormatMask(v.Day(), u"00"));
    for (int k = 0; k < v.HangShu(); ++k) {
        QString line;
        const QString why = FormatRow(v.Hang[static_cast<size_t>(k)], k, line);
        if (!why.isEmpty()) {
            lines.clear();
            return why;
        }
        lines.append(line);
    }
    lines.append(common::FormatMask(v.JieFangZongJi, u"#######.00") + five
                 + common::FormatMask(v.DaiFangZongJi, u"#######.00"));
    return QString();
}

namespace {

// Lays out the voucher and its tax lines and appends both as one change, under the lock.
common::FileStatus appendLocked(const common::FileLock& lock, const VoucherStore& store, const PingZheng& voucher,
                                const QStringList& taxLines)
{
    QStringList lines;
    const QString why = VoucherStore::FormatVoucher(voucher, lines);
    if (!why.isEmpty())
        return failure(why);
    QByteArray sr;
    QByteArray jx;
    if (common::FileStatus s = common::EncodeLines(lines, sr); !s)
        return s;
    if (common::FileStatus s = common::EncodeLines(taxLines, jx); !s)
        return s;
    // The tax journal exists from the period's first voucher on, even without tax lines.
    return common::AppendAsOne(lock, {{store.SRPath(), sr}, {store.JXPath(), jx}});
}

}  // namespace

common::FileStatus VoucherStore::Append(const PingZheng& voucher, const QStringList& taxLines) const
{
    common::FileStatus s;
    bool undone = false;
    const common::FileLock lock = lockForSaving(SRPath(), folder_, s, undone);
    if (!s)
        return s;
    return appendLocked(lock, *this, voucher, taxLines);
}

VoucherStore::Saved VoucherStore::SaveNext(PingZheng voucher, const QStringList& taxLines) const
{
    Saved out;
    const common::FileLock lock = lockForSaving(SRPath(), folder_, out.status, out.undone);
    if (!out.status)
        return out;
    QString why;
    const std::optional<int> last = recallStore(SRPath());
    if (last && *last < kMaxLuRuHao)
        voucher.LuRuHao = *last + 1;
    else
        voucher.LuRuHao = nextAfter(readLocked(SRPath(), voucher_scan::Mode::Count), SRPath(), &why);
    if (voucher.LuRuHao == 0) {
        out.status = failure(why);
        out.numberUnknown = true;
        return out;
    }
    out.status = appendLocked(lock, *this, voucher, taxLines);
    if (out.status) {
        out.LuRuHao = voucher.LuRuHao;
        rememberStore(SRPath(), voucher.LuRuHao);
    }
    return out;
}

VoucherStore::Recovered VoucherStore::Recover() const
{
    Recovered out;
    const common::FileLock lock = lockForSaving(SRPath(), folder_, out.status, out.undone);
    if (!lock.Held() && out.status.notFound)
        out.status = {};  // no period folder: no store, nothing to undo
    return out;
}
