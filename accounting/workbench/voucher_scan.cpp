#include "accounting/workbench/voucher_scan.h"

#include "accounting/workbench/row_cut.h"

#include "common/gbk.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace voucher_scan {
namespace {

using Bytes = QByteArrayView;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr quint64 kBlanks = 0x2020202020202020ULL;

// The offset of the first byte that is not a blank; n when all are.
[[gnu::always_inline]] inline qsizetype firstNonBlank(const char* p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (const quint64 x = w ^ kBlanks)
            return i + __builtin_ctzll(x) / 8;
    }
    while (i < n && p[i] == ' ')
        ++i;
    return i;
}

// One past the last byte that is not a blank; 0 when all are.
[[gnu::always_inline]] inline qsizetype endOfNonBlank(const char* p, qsizetype n)
{
    qsizetype e = n;
    for (; e >= 8; e -= 8) {
        quint64 w;
        std::memcpy(&w, p + e - 8, 8);
        if (const quint64 x = w ^ kBlanks)
            return e - __builtin_clzll(x) / 8;
    }
    while (e > 0 && p[e - 1] == ' ')
        --e;
    return e;
}

Bytes trimBlanks(Bytes b)
{
    const qsizetype s = firstNonBlank(b.data(), b.size());
    if (s == b.size())
        return b.first(0);
    return b.sliced(s, endOfNonBlank(b.data(), b.size()) - s);
}

bool isBlank(Bytes line) { return firstNonBlank(line.data(), line.size()) == line.size(); }

[[gnu::always_inline]] inline bool allAscii(const char* p, qsizetype n)
{
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        any |= w;
    }
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

// The tokens of a line split at blanks; false when there are more than `max`.
template <int max>
bool tokens(Bytes line, Bytes (&out)[max], int& count)
{
    count = 0;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && line[i] != ' ')
            ++i;
        if (count == max)
            return false;
        out[count++] = line.sliced(start, i - start);
    }
    return true;
}

bool allDigits(Bytes t)
{
    if (t.isEmpty())
        return false;
    for (char c : t)
        if (!isDigit(c))
            return false;
    return true;
}

int digitsValue(Bytes t)
{
    int v = 0;
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}

// A number as the trailer writes it: optional minus, digits and at most one point.
bool isDecimal(Bytes t)
{
    qsizetype i = !t.isEmpty() && t[0] == '-' ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digit = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The leading number of a trimmed field, as common::LeadingNumber reads its text: a plain
// decimal that is short the quick way (common::ShortDecimal), anything else the general way.
double leadingNumber(Bytes t)
{
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == '-';
    if (negative)
        ++i;
    common::ShortDecimal d;
    for (; i < t.size() && d.take(static_cast<unsigned char>(t[i])); ++i) {
    }
    if (i < t.size() || d.tooLong())
        return common::LeadingNumber(QString::fromLatin1(t.data(), t.size()));
    return negative && d.hasDigit() ? -d.value() : d.value();
}

// Field texts of one read, each built once and shared by every row that holds it; amounts
// keep their value. The texts lie one after another in the order first met; the hash table
// holds only their indices, so it grows by copying 32-bit numbers, and room for the texts a
// file of this size can hold is reserved once (only what is used is ever touched).
class FieldTexts {
public:
    // Room for the distinct fields of `bytes` bytes of rows: at most five a row of 90 bytes.
    void Reserve(qsizetype bytes) { entries_.reserve(static_cast<size_t>(bytes / kRowBytes * 5 + 64)); }

    // The text of a field (trimmed bytes, valid GBK); value gets its leading number.
    const QString& Text(Bytes field, double* value = nullptr)
    {
        if (index_.empty())
            index_.assign(1024, kEmpty);
        const size_t h = hash(field);
        quint32* at = &find(field, h);
        if (*at == kEmpty) {
            if ((entries_.size() + 1) * 2 > index_.size()) {
                grow();
                at = &find(field, h);
            }
            *at = static_cast<quint32>(entries_.size());
            Entry& e = entries_.emplace_back();
            e.data = field.data();
            e.size = field.size();
            e.hash = h;
            if (allAscii(field.data(), field.size()))
                e.text = QString::fromLatin1(field.data(), field.size());
            else
                common::AppendValidGbk(field, e.text);
        }
        Entry& e = entries_[*at];
        if (value) {
            if (!e.valueKnown) {
                e.value = leadingNumber(field);
                e.valueKnown = true;
            }
            *value = e.value;
        }
        return e.text;
    }

private:
    static constexpr quint32 kEmpty = 0xFFFFFFFFu;

    struct Entry {
        const char* data = nullptr;
        qsizetype size = 0;
        size_t hash = 0;
        QString text;
        double value = 0;
        bool valueKnown = false;
    };

    static bool same(const char* a, const char* b, qsizetype n)
    {
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 x;
            quint64 y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        for (; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static size_t hash(Bytes b)
    {
        size_t h = static_cast<size_t>(b.size()) * 0x9E3779B97F4A7C15ULL;
        qsizetype i = 0;
        for (; i + 8 <= b.size(); i += 8) {
            quint64 w;
            std::memcpy(&w, b.data() + i, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
        }
        quint64 w = 0;
        for (qsizetype k = b.size() - 1; k >= i; --k)
            w = w << 8 | static_cast<unsigned char>(b[k]);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ULL;
        return h ^ (h >> 29);
    }

    // The slot of the field: its index, or an empty slot where it goes.
    quint32& find(Bytes b, size_t h)
    {
        const size_t mask = index_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            quint32& slot = index_[i];
            if (slot == kEmpty)
                return slot;
            const Entry& e = entries_[slot];
            if (e.hash == h && e.size == b.size() && same(e.data, b.data(), b.size()))
                return slot;
        }
    }

    void grow()
    {
        index_.assign(index_.size() * 2, kEmpty);
        const size_t mask = index_.size() - 1;
        for (quint32 k = 0; k < entries_.size(); ++k) {
            size_t i = entries_[k].hash & mask;
            while (index_[i] != kEmpty)
                i = (i + 1) & mask;
            index_[i] = k;
        }
    }

    std::vector<quint32> index_;
    std::vector<Entry> entries_;
};

// The byte offset after `chars` characters from `from` (each character being one byte, or
// two for a GBK pair), at most the line's end. The line is valid GBK.
[[gnu::always_inline]] inline qsizetype afterChars(Bytes line, qsizetype from, int chars)
{
    const qsizetype n = line.size();
    if (from + chars <= n && allAscii(line.data() + from, chars))
        return from + chars;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    qsizetype i = from;
    for (; chars >= 8 && i + 8 <= n; i += 8, chars -= 8) {  // the leading blanks of a right-aligned name
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            break;
    }
    for (; chars > 0 && i < n; --chars)
        i += common::IsGbkLeadByte(p[i]) ? 2 : 1;
    return qMin(i, n);
}

// The code field of a row (its first ten characters, trimmed) holds digits and nothing else.
// Any byte there beyond ASCII belongs to a character that is no digit.
bool codeIsDigits(Bytes line)
{
    const qsizetype n = qMin<qsizetype>(kRowWidths[0], line.size());
    qsizetype i = 0;
    while (i < n && line[i] == ' ')
        ++i;
    const qsizetype digits = i;
    while (i < n && isDigit(line[i]))
        ++i;
    if (i == digits)
        return false;
    while (i < n && line[i] == ' ')
        ++i;
    return i == n;
}

class Reader {
public:
    Reader(const QString& path, Mode mode) : path_(path), mode_(mode) {}

    // Room for the vouchers of a file of this size, eight rows each (a guess; more still fit),
    // and for the distinct fields of its rows.
    void Reserve(qsizetype bytes)
    {
        scan_.read.vouchers.reserve(static_cast<size_t>(bytes / 780 + 8));
        texts_.Reserve(bytes);
    }

    // Feeds the lines; false when a CR stands inside a line (Ends::LfOnly), so the file must be
    // walked again with every lone CR as a line end.
    bool Walk(const QByteArray& bytes, common::LineWalker::Ends ends)
    {
        common::LineWalker walk(bytes, ends);
        Bytes line;
        int number = 0;
        while (walk.Next(line)) {
            ++number;
            if (isBlank(line)) {
                scan_.sawBlank = true;
                continue;
            }
            const bool lfOnly = ends == common::LineWalker::Ends::LfOnly;
            if (gbkLine_ != 0) {
                // Only blank lines matter now (the file may still want packing), and where lines end.
                if (lfOnly && std::memchr(line.data(), '\r', static_cast<size_t>(line.size())))
                    return false;
                continue;
            }
            bool cr = false;
            const qsizetype bad = common::FindBadGbk(line, &cr);
            if (lfOnly && (cr || (bad >= 0 && std::memchr(line.data(), '\r', static_cast<size_t>(line.size())))))
                return false;  // a CR ends a line here (the check stops at a bad byte: look on)
            if (bad >= 0) {
                gbkLine_ = number;
                gbkOffset_ = bad;
                continue;
            }
            if (!failed_)
                step(line, number);
        }
        return true;
    }

    Scan Finish()
    {
        VoucherRead& r = scan_.read;
        if (gbkLine_ != 0) {
            r = VoucherRead();
            r.status = common::BadGbkLine(path_, gbkLine_, common::BadGbkByteMessage(gbkOffset_));
            scan_.lastLuRuHao = 0;
            return std::move(scan_);
        }
        if (!failed_ && expect_ != Expect::Header)
            incomplete();
        if (failed_)
            r.status = common::Failed(error_);
        return std::move(scan_);
    }

private:
    enum class Expect { Header, Row, Trailer };

    void fail(int number, Bytes line, const QString& what)
    {
        failed_ = true;
        scan_.read.errorLine = number;
        QString text;
        common::FromGbk(line, text);
        error_ = QStringLiteral("凭证库文件“%1”第%2行%3：“%4”").arg(path_).arg(number).arg(what, text);
    }

    void incomplete()
    {
        failed_ = true;
        scan_.read.errorLine = voucher_.Line;
        error_ = QStringLiteral("凭证库文件“%1”第%2行起的凭证（录入号%3）不完整：首行写有%4行分录，文件在合计行之前结束")
                     .arg(path_)
                     .arg(voucher_.Line)
                     .arg(voucher_.LuRuHao)
                     .arg(hangShu_);
    }

    void step(Bytes line, int number)
    {
        switch (expect_) {
        case Expect::Header: header(line, number); break;
        case Expect::Row: row(line, number); break;
        case Expect::Trailer: trailer(line, number); break;
        }
    }

    // "HangShu LuRuHao RiQi": three whole numbers, a row count of 1..8, an entry number of
    // 1..32767, a date of month 1..12 and day 0..31.
    void header(Bytes line, int number)
    {
        Bytes t[3];
        int count = 0;
        const bool ok = tokens(line, t, count) && count == 3 && allDigits(t[0]) && allDigits(t[1]) && allDigits(t[2])
            && t[0].size() <= 1 && t[1].size() <= 5 && t[2].size() <= 4;
        const int hangShu = ok ? digitsValue(t[0]) : 0;
        const int luRuHao = ok ? digitsValue(t[1]) : 0;
        const int riQi = ok ? digitsValue(t[2]) : 0;
        if (!ok || hangShu < 1 || hangShu > kMaxHang || luRuHao < 1 || luRuHao > kMaxLuRuHao || riQi / 100 < 1
            || riQi / 100 > 12 || riQi % 100 > 31) {
            fail(number, line, QStringLiteral("应是凭证的首行（行数1至8、录入号、月日四位数）"));
            return;
        }
        voucher_ = PingZheng();
        voucher_.Line = number;
        voucher_.LuRuHao = luRuHao;
        voucher_.RiQi = riQi;
        hangShu_ = hangShu;
        row_ = 0;
        debit_ = credit_ = 0;
        shortRows_.clear();
        notWhole_.clear();
        if (mode_ == Mode::Vouchers)
            voucher_.Hang.resize(static_cast<size_t>(hangShu));
        expect_ = Expect::Row;
    }

    // A row line: its code field holds the digits of an account code.
    void row(Bytes line, int number)
    {
        if (!codeIsDigits(line)) {
            fail(number, line,
                 QStringLiteral("应是录入号%1凭证的第%2行分录（代号须为数字）；请核对首行写的行数%3")
                     .arg(voucher_.LuRuHao)
                     .arg(row_ + 1)
                     .arg(hangShu_));
            return;
        }
        if (mode_ == Mode::Vouchers) {
            PingZhengHang& h = voucher_.Hang[static_cast<size_t>(row_)];
            qsizetype ends[5];
            qsizetype from = 0;
            for (int k = 0; k < 5; ++k)
                from = ends[k] = afterChars(line, from, kRowWidths[k]);
            const bool whole = FitRowCut(line, ends) != RowFit::NotWhole;
            Bytes f[5];
            from = 0;
            for (int k = 0; k < 5; ++k) {
                f[k] = trimBlanks(line.sliced(from, ends[k] - from));
                from = ends[k];
            }
            double debit = 0;
            double credit = 0;
            h.DaiHao = texts_.Text(f[0]);
            if (!f[1].isEmpty())
                h.KeMu = texts_.Text(f[1]);
            if (!f[2].isEmpty())
                h.JieFang = texts_.Text(f[2], &debit);
            if (!f[3].isEmpty())
                h.DaiFang = texts_.Text(f[3], &credit);
            if (!f[4].isEmpty())
                h.GongSiDaiHao = texts_.Text(f[4]);
            debit_ += debit;
            credit_ += credit;
            if (line.size() < kRowBytes)
                shortRows_.push_back({number, static_cast<int>(line.size()), row_ + 1});
            if (!whole)
                notWhole_.append(notWholeText(line, number, h));
            else if (const QString amounts = notPlainAmounts(h); !amounts.isEmpty())
                notWhole_.append(notPlainText(line, number, amounts, debit, credit));
        }
        if (++row_ == hangShu_)
            expect_ = Expect::Trailer;
    }

    void trailer(Bytes line, int number)
    {
        Bytes t[2];
        int count = 0;
        if (!tokens(line, t, count) || count != 2 || !isDecimal(t[0]) || !isDecimal(t[1])) {
            fail(number, line,
                 QStringLiteral("应是录入号%1凭证的合计行（借方合计、贷方合计）；请核对首行写的行数%2")
                     .arg(voucher_.LuRuHao)
                     .arg(hangShu_));
            return;
        }
        expect_ = Expect::Header;
        scan_.lastLuRuHao = voucher_.LuRuHao;
        if (mode_ == Mode::Count)
            return;
        voucher_.JieFangZongJi = leadingNumber(t[0]);
        voucher_.DaiFangZongJi = leadingNumber(t[1]);
        warn();
        scan_.read.vouchers.push_back(std::move(voucher_));
    }

    // A row named by where it stands and its text as stored, then what is wrong with it.
    QString namedRow(Bytes line, int number, const QString& what) const
    {
        QString stored;
        common::FromGbk(line, stored);
        return QStringLiteral("凭证库文件“%1”第%2行：录入号%3凭证第%4行分录“%5”的%6")
            .arg(path_)
            .arg(number)
            .arg(voucher_.LuRuHao)
            .arg(row_ + 1)
            .arg(stored.simplified(), what);
    }

    // A row that no cut reads whole, with the amounts read from it.
    QString notWholeText(Bytes line, int number, const PingZhengHang& h) const
    {
        return namedRow(line, number,
                        QStringLiteral("栏位切在文字中间，读作借方%1、贷方%2")
                            .arg(h.JieFang.isEmpty() ? QStringLiteral("0") : h.JieFang,
                                 h.DaiFang.isEmpty() ? QStringLiteral("0") : h.DaiFang));
    }

    // The amounts of a row that are not plain numbers ("1,000.00", "1e3", "1000元"), as stored:
    // each is read by its leading number as another amount. Empty when both are plain or blank.
    static QString notPlainAmounts(const PingZhengHang& h)
    {
        QStringList fields;
        if (!h.JieFang.isEmpty() && !common::PlainAmount(h.JieFang))
            fields << QStringLiteral("借方“%1”").arg(h.JieFang);
        if (!h.DaiFang.isEmpty() && !common::PlainAmount(h.DaiFang))
            fields << QStringLiteral("贷方“%1”").arg(h.DaiFang);
        return fields.join(QStringLiteral("、"));
    }

    // A row whose amount is not a number, with the figures read from it.
    QString notPlainText(Bytes line, int number, const QString& amounts, double debit, double credit) const
    {
        return namedRow(line, number,
                        QStringLiteral("%1不是金额，读作借方%2、贷方%3")
                            .arg(amounts, common::FormatMask(debit, u"#,##0.00"), common::FormatMask(credit, u"#,##0.00")));
    }

    // A voucher that reads through but whose rows do not add up to its trailer, or that has a
    // row shorter than the layout (cut short, or a field typed in by hand).
    void warn()
    {
        scan_.read.notWhole += notWhole_;
        QStringList& warnings = scan_.read.warnings;
        for (const ShortRow& s : shortRows_)
            warnings.append(QStringLiteral("凭证库文件“%1”第%2行：录入号%3凭证的第%4行分录只有%5个字节，短于规定的%6个字节")
                                .arg(path_)
                                .arg(s.line)
                                .arg(voucher_.LuRuHao)
                                .arg(s.row)
                                .arg(s.bytes)
                                .arg(kRowBytes));
        const struct {
            const char16_t* side;
            double rows;
            double trailer;
        } sides[] = {{u"借方", debit_, voucher_.JieFangZongJi}, {u"贷方", credit_, voucher_.DaiFangZongJi}};
        for (const auto& side : sides) {
            // Compared in cents, as the two-decimal figures they are written as.
            if (std::llround(side.rows * 100.0) != std::llround(side.trailer * 100.0))
                warnings.append(QStringLiteral("凭证库文件“%1”第%2行起的凭证（录入号%3）：分录%4合计%5，与合计行的%6不符")
                                    .arg(path_)
                                    .arg(voucher_.Line)
                                    .arg(voucher_.LuRuHao)
                                    .arg(QString::fromUtf16(side.side), common::GeneralForm(side.rows),
                                         common::GeneralForm(side.trailer)));
        }
    }

    struct ShortRow {
        int line;
        int bytes;
        int row;
    };

    QString path_;
    Mode mode_;
    Scan scan_;
    FieldTexts texts_;
    Expect expect_ = Expect::Header;
    PingZheng voucher_;
    int hangShu_ = 0;
    int row_ = 0;
    double debit_ = 0;
    double credit_ = 0;
    std::vector<ShortRow> shortRows_;
    QStringList notWhole_;  // of the voucher being read
    bool failed_ = false;
    QString error_;
    int gbkLine_ = 0;
    qsizetype gbkOffset_ = 0;
};

}  // namespace

Scan ScanStore(const QByteArray& bytes, const QString& path, Mode mode)
{
    {
        Reader reader(path, mode);
        if (mode == Mode::Vouchers)
            reader.Reserve(bytes.size());
        if (reader.Walk(bytes, common::LineWalker::Ends::LfOnly))
            return reader.Finish();
    }
    Reader reader(path, mode);  // a file with lone CRs: every CR ends a line
    reader.Walk(bytes, common::LineWalker::Ends::Any);
    return reader.Finish();
}

}  // namespace voucher_scan
