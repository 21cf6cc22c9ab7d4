#include "accounting/workbench/voucher_store.h"

#include "accounting/workbench/ledrin_state.h"
#include "common/append_journal.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/period.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr int kMaxHang = 8;
constexpr int kMaxLuRuHao = 32767;  // the readers hold entry numbers as 16-bit numbers

struct RowField {
    const char16_t* name;
    int width;
};
constexpr RowField kRowFields[] = {
    {u"代号", 10}, {u"科目", 20}, {u"借方", 20}, {u"贷方", 20}, {u"公司代号", 20}};

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A number as the trailer writes it: optional minus, digits and at most one point.
bool isDecimal(QStringView s)
{
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

QStringList tokens(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Header "HangShu LuRuHao RiQi": three whole numbers, a row count of 1..8, an entry number of
// 1..32767, a date of month 1..12 and day 0..31.
bool parseHeader(const QString& line, int& hangShu, PingZheng& v)
{
    const QStringList t = tokens(line);
    if (t.size() != 3 || !allDigits(t[0]) || !allDigits(t[1]) || !allDigits(t[2]))
        return false;
    if (t[0].size() > 1 || t[1].size() > 5 || t[2].size() > 4)
        return false;
    hangShu = t[0].toInt();
    v.LuRuHao = t[1].toInt();
    v.RiQi = t[2].toInt();
    return hangShu >= 1 && hangShu <= kMaxHang && v.LuRuHao >= 1 && v.LuRuHao <= kMaxLuRuHao
        && v.Month() >= 1 && v.Month() <= 12 && v.Day() <= 31;
}

// A row line: its code field holds the digits of an account code.
bool parseRow(const QString& line, PingZhengHang& h)
{
    const std::vector<QString> f = common::CutFields(line, {10, 20, 20, 20, 20});
    if (!allDigits(f[0]))
        return false;
    h.DaiHao = f[0];
    h.KeMu = f[1];
    h.JieFang = f[2];
    h.DaiFang = f[3];
    h.GongSiDaiHao = f[4];
    return true;
}

bool parseTrailer(const QString& line, PingZheng& v)
{
    const QStringList t = tokens(line);
    if (t.size() != 2 || !isDecimal(t[0]) || !isDecimal(t[1]))
        return false;
    v.JieFangZongJi = common::LeadingNumber(t[0]);
    v.DaiFangZongJi = common::LeadingNumber(t[1]);
    return true;
}

common::FileStatus failure(const QString& text) { return common::Failed(text); }

// One line of SR as the parser sees it: its text, its line number in the file, its GBK length.
struct StoreLine {
    QString text;
    int number = 0;
    int bytes = 0;
};

constexpr int kRowBytes = 90;

bool blankLine(const QByteArray& line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

// Cents of an amount, so that sums compare as the two-decimal figures they are written as.
qint64 cents(double v) { return std::llround(v * 100.0); }

// Warnings of one voucher that reads through: its rows do not add up to its trailer, or a row
// is shorter than the layout (cut short, or a field typed in by hand).
void checkVoucher(const PingZheng& v, const std::vector<StoreLine>& lines, size_t firstRow, const QString& path,
                  QStringList& warnings)
{
    double debit = 0;
    double credit = 0;
    for (size_t k = 0; k < v.Hang.size(); ++k) {
        debit += v.Hang[k].JieFangValue();
        credit += v.Hang[k].DaiFangValue();
        const StoreLine& line = lines[firstRow + k];
        if (line.bytes < kRowBytes)
            warnings.append(QStringLiteral("凭证库文件“%1”第%2行：录入号%3凭证的第%4行分录只有%5个字节，短于规定的%6个字节")
                                .arg(path)
                                .arg(line.number)
                                .arg(v.LuRuHao)
                                .arg(k + 1)
                                .arg(line.bytes)
                                .arg(kRowBytes));
    }
    const struct {
        const char16_t* side;
        double rows;
        double trailer;
    } sides[] = {{u"借方", debit, v.JieFangZongJi}, {u"贷方", credit, v.DaiFangZongJi}};
    for (const auto& side : sides) {
        if (cents(side.rows) != cents(side.trailer))
            warnings.append(QStringLiteral("凭证库文件“%1”第%2行起的凭证（录入号%3）：分录%4合计%5，与合计行的%6不符")
                                .arg(path)
                                .arg(v.Line)
                                .arg(v.LuRuHao)
                                .arg(QString::fromUtf16(side.side), common::GeneralForm(side.rows),
                                     common::GeneralForm(side.trailer)));
    }
}

// The reading rule over lines without blank ones.
VoucherRead parseLines(const std::vector<StoreLine>& lines, const QString& path);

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

// Reads SR under a lock already held: packs it (when the rewrite fails, the blank lines are
// skipped in memory) and parses it.
VoucherRead readLocked(const QString& path)
{
    VoucherRead r;
    QByteArray bytes;
    r.status = common::ReadFileBytes(path, bytes);
    if (!r.status)
        return r;
    QByteArray packed;
    if (common::PackBytes(bytes, packed) && common::WriteFileAtomic(path, packed))
        bytes = std::move(packed);
    const QList<QByteArray> raw = common::SplitLines(bytes);
    std::vector<StoreLine> lines;
    lines.reserve(static_cast<size_t>(raw.size()));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (blankLine(raw.at(i)))
            continue;
        StoreLine line;
        line.number = static_cast<int>(i + 1);
        line.bytes = static_cast<int>(raw.at(i).size());
        common::GbkError err;
        if (!common::FromGbk(raw.at(i), line.text, &err)) {
            r.status = failure(QStringLiteral("文件“%1”第%2行：%3").arg(QFileInfo(path).fileName()).arg(i + 1).arg(err.message));
            return r;
        }
        lines.push_back(std::move(line));
    }
    VoucherRead parsed = parseLines(lines, path);
    if (parsed.status)
        rememberStore(path, parsed.vouchers.empty() ? 0 : parsed.vouchers.back().LuRuHao);
    return parsed;
}

// The next entry number after the vouchers read: 0 with the reason when there is none.
int nextAfter(const VoucherRead& r, const QString& path, QString* why)
{
    if (!r.status && !r.status.notFound) {
        if (why)
            *why = r.status.error;
        return 0;
    }
    if (r.vouchers.empty())
        return 1;
    const int next = r.vouchers.back().LuRuHao + 1;
    if (next > kMaxLuRuHao) {
        if (why)
            *why = QStringLiteral("凭证库文件“%1”的录入号已到%2，本期不能再存凭证").arg(path).arg(kMaxLuRuHao);
        return 0;
    }
    return next;
}

// Takes the store's lock; a missing period folder is no failure for a reader (it then finds no
// store).
common::FileLock lockStore(const QString& srPath, common::FileLock::Mode mode, common::FileStatus& status)
{
    common::FileLock lock = common::FileLock::Acquire(srPath, mode, status);
    if (!status && status.notFound && mode == common::FileLock::Mode::Shared)
        status = {};
    return lock;
}

// A reader's lock: shared; refused (status and unfinished set) while a cut-off save waits to
// be undone by a start-up or a save, since readers never write.
common::FileLock lockForReading(const QString& srPath, common::FileStatus& status, bool& unfinished)
{
    common::FileLock lock = lockStore(srPath, common::FileLock::Mode::Shared, status);
    if (status && common::AppendPending(lock)) {
        status = failure(kUnfinishedSaveMessage);
        unfinished = true;
    }
    return lock;
}

QString fieldName(int i) { return QString::fromUtf16(kRowFields[i].name); }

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

namespace {

VoucherRead parseLines(const std::vector<StoreLine>& lines, const QString& path)
{
    VoucherRead r;
    r.vouchers.reserve(static_cast<size_t>(lines.size() / 4 + 1));
    const size_t n = lines.size();
    size_t i = 0;
    auto fail = [&](size_t index, const QString& what) {
        r.errorLine = lines.at(index).number;
        const QString text = lines.at(index).text;
        r.status = failure(QStringLiteral("凭证库文件“%1”第%2行%3：“%4”")
                               .arg(path)
                               .arg(r.errorLine)
                               .arg(what, text));
    };
    while (i < n) {
        PingZheng v;
        v.Line = lines.at(i).number;
        int hangShu = 0;
        if (!parseHeader(lines.at(i).text, hangShu, v)) {
            fail(i, QStringLiteral("应是凭证的首行（行数1至8、录入号、月日四位数）"));
            return r;
        }
        auto incomplete = [&] {
            r.errorLine = v.Line;
            r.status = failure(QStringLiteral("凭证库文件“%1”第%2行起的凭证（录入号%3）不完整：首行写有%4行分录，文件在合计行之前结束")
                                   .arg(path)
                                   .arg(v.Line)
                                   .arg(v.LuRuHao)
                                   .arg(hangShu));
        };
        ++i;
        const size_t firstRow = i;
        v.Hang.resize(static_cast<size_t>(hangShu));
        for (int k = 0; k < hangShu; ++k, ++i) {
            if (i >= n) {
                incomplete();
                return r;
            }
            if (!parseRow(lines.at(i).text, v.Hang[static_cast<size_t>(k)])) {
                fail(i, QStringLiteral("应是录入号%1凭证的第%2行分录（代号须为数字）；请核对首行写的行数%3")
                            .arg(v.LuRuHao)
                            .arg(k + 1)
                            .arg(hangShu));
                return r;
            }
        }
        if (i >= n) {
            incomplete();
            return r;
        }
        if (!parseTrailer(lines.at(i).text, v)) {
            fail(i, QStringLiteral("应是录入号%1凭证的合计行（借方合计、贷方合计）；请核对首行写的行数%2")
                        .arg(v.LuRuHao)
                        .arg(hangShu));
            return r;
        }
        ++i;
        checkVoucher(v, lines, firstRow, path, r.warnings);
        r.vouchers.push_back(std::move(v));
    }
    return r;
}

}  // namespace

VoucherRead VoucherStore::Parse(const QStringList& lines, const QString& path)
{
    std::vector<StoreLine> numbered;
    numbered.reserve(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        numbered.push_back({lines.at(i), static_cast<int>(i + 1), common::ByteLen(lines.at(i))});
    return parseLines(numbered, path);
}

VoucherRead VoucherStore::Read() const
{
    VoucherRead r;
    const common::FileLock lock = lockForReading(SRPath(), r.status, r.unfinishedSave);
    if (!r.status)
        return r;
    return readLocked(SRPath());
}

TaxJournal VoucherStore::ReadTaxJournal() const
{
    TaxJournal t;
    const common::FileLock lock = lockForReading(SRPath(), t.status, t.unfinishedSave);
    if (!t.status)
        return t;
    const QString path = JXPath();
    common::PackFile(path);
    const common::ReadLines lines = common::ReadGbkLines(path);
    t.status = lines.status;
    if (!t.status)
        return t;
    for (const QString& line : lines.lines) {
        if (common::TrimBlanks(line).isEmpty())
            continue;  // left by a pack that could not rewrite the file
        const QStringView kind = QStringView(line).left(3);
        const double amount = common::LeadingNumber(common::TrimBlanks(QStringView(line).mid(qMin<qsizetype>(4, line.size()))));
        if (kind == u"298")
            t.JinXiangShuiJin += amount;
        else if (kind == u"299")
            t.XiaoXiangShuiJin += amount;
    }
    t.JinXiangShuiJin = common::RoundTo(t.JinXiangShuiJin, 2);
    t.XiaoXiangShuiJin = common::RoundTo(t.XiaoXiangShuiJin, 2);
    return t;
}

int VoucherStore::NextLuRuHao(QString* why) const
{
    return nextAfter(Read(), SRPath(), why);
}

QString VoucherStore::FormatRow(const PingZhengHang& row, int index, QString& line)
{
    const QString texts[] = {row.DaiHao, row.KeMu, row.JieFang, row.DaiFang, row.GongSiDaiHao};
    const QString where = QStringLiteral("第%1行").arg(index + 1);
    if (common::TrimBlanks(row.DaiHao).isEmpty())
        return where + QStringLiteral("没有代号");
    if (!allDigits(common::TrimBlanks(row.DaiHao)))
        return where + QStringLiteral("代号“%1”不是数字").arg(row.DaiHao);
    common::RecordLine rec;
    int shift = 0;  // positions the Chinese characters so far move the later fields left
    for (int f = 0; f < 5; ++f) {
        const QString& text = texts[f];
        rec.field(text, kRowFields[f].width);
        if (!rec.ok())
            return where + fieldName(f) + rec.error();
        const int bytes = common::ByteLen(text);
        if (kRowFields[f].width - bytes < shift)
            return where + QStringLiteral("%1“%2”太长：前面的科目名称每个汉字占去一个位置，此栏最多只能有%3个字符")
                               .arg(fieldName(f), text)
                               .arg(kRowFields[f].width - shift);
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
    const common::FileLock lock = common::FileLock::Acquire(SRPath(), common::FileLock::Mode::Exclusive, s);
    if (!s)
        return s;
    const common::AppendRecovery recovered = common::RecoverAppends(lock, folder_);
    if (!recovered.status)
        return recovered.status;
    return appendLocked(lock, *this, voucher, taxLines);
}

VoucherStore::Saved VoucherStore::SaveNext(PingZheng voucher, const QStringList& taxLines) const
{
    Saved out;
    const common::FileLock lock = common::FileLock::Acquire(SRPath(), common::FileLock::Mode::Exclusive, out.status);
    if (!out.status)
        return out;
    const common::AppendRecovery recovered = common::RecoverAppends(lock, folder_);
    out.undone = recovered.undone;
    if (!(out.status = recovered.status))
        return out;
    QString why;
    const std::optional<int> last = recallStore(SRPath());
    if (last && *last < kMaxLuRuHao)
        voucher.LuRuHao = *last + 1;
    else
        voucher.LuRuHao = nextAfter(readLocked(SRPath()), SRPath(), &why);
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
    const common::FileLock lock = lockStore(SRPath(), common::FileLock::Mode::Exclusive, out.status);
    if (!out.status) {
        if (out.status.notFound)
            out.status = {};  // no period folder: no store, nothing to undo
        return out;
    }
    const common::AppendRecovery recovered = common::RecoverAppends(lock, folder_);
    out.status = recovered.status;
    out.undone = recovered.undone;
    return out;
}
