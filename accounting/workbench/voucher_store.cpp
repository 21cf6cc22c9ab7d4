#include "accounting/workbench/voucher_store.h"

#include "accounting/workbench/ledrin_state.h"
#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/period.h"
#include "platform/program_folder.h"

#include <cmath>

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

common::FileStatus failure(const QString& text)
{
    common::FileStatus s;
    s.ok = false;
    s.error = text;
    return s;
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

VoucherRead VoucherStore::Parse(const QStringList& lines, const QString& path)
{
    VoucherRead r;
    r.vouchers.reserve(static_cast<size_t>(lines.size() / 4 + 1));
    const qsizetype n = lines.size();
    qsizetype i = 0;
    auto fail = [&](qsizetype index, const QString& what) {
        r.errorLine = static_cast<int>(index + 1);
        const QString text = index < n ? lines.at(index) : QString();
        r.status = failure(QStringLiteral("凭证库文件“%1”第%2行%3：“%4”")
                               .arg(path)
                               .arg(r.errorLine)
                               .arg(what, text));
    };
    while (i < n) {
        PingZheng v;
        v.Line = static_cast<int>(i + 1);
        int hangShu = 0;
        if (!parseHeader(lines.at(i), hangShu, v)) {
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
        v.Hang.resize(static_cast<size_t>(hangShu));
        for (int k = 0; k < hangShu; ++k, ++i) {
            if (i >= n) {
                incomplete();
                return r;
            }
            if (!parseRow(lines.at(i), v.Hang[static_cast<size_t>(k)])) {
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
        if (!parseTrailer(lines.at(i), v)) {
            fail(i, QStringLiteral("应是录入号%1凭证的合计行（借方合计、贷方合计）；请核对首行写的行数%2")
                        .arg(v.LuRuHao)
                        .arg(hangShu));
            return r;
        }
        ++i;
        r.vouchers.push_back(std::move(v));
    }
    return r;
}

VoucherRead VoucherStore::Read() const
{
    const QString path = SRPath();
    common::PackFile(path);  // a failed pack leaves the file whole; the parser meets any blank line
    const common::ReadLines lines = common::ReadGbkLines(path);
    if (!lines.status) {
        VoucherRead r;
        r.status = lines.status;
        return r;
    }
    return Parse(lines.lines, path);
}

TaxJournal VoucherStore::ReadTaxJournal() const
{
    TaxJournal t;
    const QString path = JXPath();
    common::PackFile(path);
    const common::ReadLines lines = common::ReadGbkLines(path);
    t.status = lines.status;
    if (!t.status)
        return t;
    for (const QString& line : lines.lines) {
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
    const VoucherRead r = Read();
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
            *why = QStringLiteral("凭证库文件“%1”的录入号已到%2，本期不能再存凭证").arg(SRPath()).arg(kMaxLuRuHao);
        return 0;
    }
    return next;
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

common::FileStatus VoucherStore::Append(const PingZheng& voucher, const QStringList& taxLines) const
{
    QStringList lines;
    const QString why = FormatVoucher(voucher, lines);
    if (!why.isEmpty())
        return failure(why);
    QByteArray encoded;
    for (const QStringList* group : {static_cast<const QStringList*>(&lines), &taxLines}) {
        const common::FileStatus s = common::EncodeLines(*group, encoded);
        if (!s)
            return s;
    }
    const common::FileMark sr = common::MarkFile(SRPath());
    const common::FileMark jx = common::MarkFile(JXPath());
    common::FileStatus s = common::AppendGbkLines(SRPath(), lines);  // cuts itself back on failure
    if (!s)
        return s;
    // The tax journal exists from the period's first voucher on, even without tax lines.
    s = common::AppendGbkLines(JXPath(), taxLines);
    if (!s) {
        const bool undone = common::RollBack(sr) && common::RollBack(jx);
        if (!undone)
            s.error += QStringLiteral("；凭证库文件“%1”未能恢复原样，请用记事本检查最后一张凭证").arg(SRPath());
    }
    return s;
}
