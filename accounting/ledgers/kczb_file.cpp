/*
 * Picks the stock rows out of the numbered vouchers and formats them as the lines of the export.
 * Collecting and formatting are separate steps joined by the record list, and no file is written
 * here.
 */
#include "accounting/ledgers/kczb_file.h"

#include "accounting/ledgers/period_vouchers.h"
#include "common/numbers.h"

bool IsStockCode(qint32 code) { return QString::number(code).startsWith(QStringLiteral("135")); }

std::vector<KCZBHang> CollectKCZB(const NumberedVouchers& in)
{
    std::vector<KCZBHang> rows;
    // numbers runs parallel to vouchers: entry i is the number of voucher i.
    for (size_t i = 0; i < in.vouchers.size(); ++i) {
        const PingZheng& v = in.vouchers[i];
        for (const PingZhengHang& h : v.Hang)
            if (IsStockCode(h.DaiHaoValue()))
                rows.push_back({v.LuRuHao, v.RiQi, in.numbers[i], h.DaiHaoValue()});
    }
    return rows;
}

QString KCZBLine(const KCZBHang& row)
{
    // Four numbers of five digits and three gaps of three blanks make 29 characters, the heading's
    // width in bytes.
    const QString gap(3, QLatin1Char(' '));
    return common::FormatMask(row.LuRuHao, u"00000") + gap + common::FormatMask(row.RiQi, u"00000") + gap +
           common::FormatMask(row.PingZhengHao, u"00000") + gap + common::FormatMask(row.KeMuDaiHao, u"00000");
}

QStringList KCZBLines(const std::vector<KCZBHang>& rows)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()) + 1);
    lines << kKCZBHeading;
    for (const KCZBHang& row : rows)
        lines << KCZBLine(row);
    return lines;
}
