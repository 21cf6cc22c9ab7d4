#include "inventory/entry/detail_line.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"

#include <algorithm>

namespace stockel {

const FieldMasks kDetailMasks = {u" ###0", {}, {}, {}, u" #####0.###", u" ########0.000000000",
                                 u" ###############0.00", u" ###############0.00", u" ###############0"};
const FieldMasks kYearToDateEntryMasks = {u" ###0", {}, {}, {}, u" #####0.00", u" ###############0.00",
                                          u" ###############0.00", u" ###############0.00",
                                          u" ###############0"};
const FieldMasks kYearToDateMasks = {u" ###0", {}, {}, {}, u" ###############0.00", u" ###############0.00",
                                     u" ###############0.00", u" ###############0.00", u" ###############0"};

QString FieldHeading(int field)
{
    static const char16_t* const headings[] = {u"序号", u"代号", u"名称", u"单位", u"数量",
                                               u"单价", u"金额", u"税额", u"凭证号"};
    return field >= 0 && field < 9 ? QString::fromUtf16(headings[field]) : QString();
}

void TidyNumber(QString& text)
{
    // Only a text with a minus sign can read as below zero.
    if (text.contains(u'-') && common::LeadingNumber(text) < 0) {
        text.remove(QLatin1Char(' '));
        text.prepend(QLatin1Char(' '));
    }
    // Looked at in place: most figures have no bare point to lose.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    if (end > 0 && text.at(end - 1) == u'.') {
        qsizetype begin = 0;
        while (begin < end && text.at(begin) == u' ')
            ++begin;
        QString tidy(1, QLatin1Char(' '));
        tidy += QStringView(text).mid(begin, end - 1 - begin);
        text = tidy;
    }
}

void FormatNumberFields(KuCunHang& row, const FieldMasks& masks)
{
    for (int f : {XuHao, ShuLiang, DanJia, JinE, ShuiE, FaPiaoHao}) {
        QString& cell = row[static_cast<size_t>(f)];
        cell = common::FormatMask(common::LeadingNumber(cell), masks[static_cast<size_t>(f)]);
        TidyNumber(cell);
    }
}

namespace {
// A line's fields at their widths, the year to date's wider quantity included, and room for a
// figure or two wider than its field.
constexpr qsizetype kWideLineChars = 192;
}  // namespace

LaidOutLine LayOutLine(const KuCunHang& row, int quantityWidth)
{
    common::RecordLine line;
    line.reserve(kWideLineChars);
    LaidOutLine out;
    for (int f = 0; f < 9; ++f) {
        QString text = row[static_cast<size_t>(f)];
        int width = f == ShuLiang ? quantityWidth : kFieldWidths[static_cast<size_t>(f)];
        // The serial starts the line, with nothing before it to part it from: a serial of five
        // digits (a month past 9999 lines) fills its field without the mask's blank.
        if (f == XuHao && common::ByteLen(text) > width && text.startsWith(QLatin1Char(' ')))
            text = common::TrimBlanks(text);
        // A figure wider than its field takes the room it needs: its own leading blank still
        // parts it from the field before, and a line that is not of the fixed length is read
        // by its blanks.
        if (f >= ShuLiang)
            width = std::max(width, common::ByteLen(text));
        line.field(text, width);
        if (!line.ok()) {
            out.badField = f;
            out.error = line.error();
            return out;
        }
    }
    out.text = line.text();
    return out;
}

}  // namespace stockel
