#include "inventory/entry/detail_line.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"

#include <algorithm>
#include <cstring>

namespace stockel {

constexpr FieldMasks kDetailMasks = {u" ###0", {}, {}, {}, u" #####0.###", u" ########0.000000000",
                                 u" ###############0.00", u" ###############0.00", u" ###############0"};
constexpr FieldMasks kYearToDateEntryMasks = {u" ###0", {}, {}, {}, u" #####0.00", u" ###############0.00",
                                          u" ###############0.00", u" ###############0.00",
                                          u" ###############0"};
constexpr FieldMasks kYearToDateMasks = {u" ###0", {}, {}, {}, u" ###############0.00", u" ###############0.00",
                                     u" ###############0.00", u" ###############0.00", u" ###############0"};

QString FieldHeading(int field)
{
    static const char16_t* const headings[] = {u"序号", u"代号", u"名称", u"单位", u"数量",
                                               u"单价", u"金额", u"税额", u"凭证号"};
    return field >= 0 && field < 9 ? QString::fromUtf16(headings[field]) : QString();
}

namespace {

// TidyNumber on the text in a buffer, where a figure is made.
void tidy(common::FigureText& text)
{
    const QStringView view(text.data(), text.size());
    // Only a text with a minus sign can read as below zero.
    if (std::find(text.cbegin(), text.cend(), QChar(u'-')) != text.cend() && common::LeadingNumber(view) < 0) {
        const auto blank = [](QChar c) { return c == u' '; };
        text.erase(std::remove_if(text.begin(), text.end(), blank), text.end());
        text.insert(text.begin(), QLatin1Char(' '));
    }
    // Most figures have no bare point to lose.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    if (end > 0 && text[end - 1] == u'.') {
        qsizetype begin = 0;
        while (begin < end && text[begin] == u' ')
            ++begin;
        // One blank and the figure without its point.
        text.resize(end - 1);
        text.erase(text.begin(), text.begin() + begin);
        text.insert(text.begin(), QLatin1Char(' '));
    }
}

}  // namespace

void TidyNumber(QString& text)
{
    common::FigureText buffer(text.cbegin(), text.cend());
    tidy(buffer);
    if (QStringView(buffer.data(), buffer.size()) != text)
        text = QString(buffer.data(), buffer.size());
}

void FormatNumberFields(KuCunHang& row, const FieldMasks& masks)
{
    common::FigureText text;
    for (int f : {XuHao, ShuLiang, DanJia, JinE, ShuiE, FaPiaoHao}) {
        QString& cell = row[static_cast<size_t>(f)];
        common::FormatMaskOfText(cell, masks[static_cast<size_t>(f)], text);
        tidy(text);
        // A cell that already holds its figure's text (a row written before) is kept as it is.
        if (QStringView(text.data(), text.size()) != cell)
            cell = QString(text.data(), text.size());
    }
}

namespace {
// A line's fields at their widths, the year to date's wider quantity included, and room for a
// figure or two wider than its field.
constexpr qsizetype kWideLineChars = 192;

// The serial starts the line, with nothing before it to part it from: a serial of five digits
// (a month past 9999 lines) fills its field without the mask's blank.
bool serialLosesItsBlank(int field, int bytes, QStringView text)
{
    return field == XuHao && bytes > kFieldWidths[XuHao] && text.startsWith(QLatin1Char(' '));
}

// The width a field is written in. A figure wider than its field takes the room it needs: its
// own leading blank still parts it from the field before, and a line that is not of the fixed
// length is read by its blanks.
int fieldWidth(int field, int bytes, int quantityWidth)
{
    const int width = field == ShuLiang ? quantityWidth : kFieldWidths[static_cast<size_t>(field)];
    return field >= ShuLiang ? std::max(width, bytes) : width;
}

// A field's GBK bytes written at `to`, which has room for four bytes a character: their count,
// or -1 for a line break or a character GBK cannot hold. An ASCII text (every figure, most
// codes) is narrowed as it is looked at.
qsizetype fieldBytes(QStringView text, char* to)
{
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x80)
            break;
        if (u == u'\n' || u == u'\r')
            return -1;
        to[i] = static_cast<char>(u);
    }
    if (i == text.size())
        return i;
    for (QChar c : text.sliced(i))
        if (c == u'\n' || c == u'\r')
            return -1;
    const qsizetype bytes = common::ToGbkInto(text, to);
    if (bytes >= 0)
        return bytes;
    // What the table cannot encode, ToGbk encodes through the converter or refuses.
    QByteArray encoded;
    if (!common::ToGbk(text.toString(), encoded))
        return -1;
    std::copy(encoded.cbegin(), encoded.cend(), to);
    return encoded.size();
}
}  // namespace

LaidOutLine LayOutLine(const KuCunHang& row, int quantityWidth)
{
    common::RecordLine line;
    line.reserve(kWideLineChars);
    LaidOutLine out;
    for (int f = 0; f < 9; ++f) {
        QString text = row[static_cast<size_t>(f)];
        int bytes = common::ByteLen(text);
        if (serialLosesItsBlank(f, bytes, text)) {
            text = common::TrimBlanks(text);
            bytes = common::ByteLen(text);
        }
        line.field(text, fieldWidth(f, bytes, quantityWidth));
        if (!line.ok()) {
            out.badField = f;
            out.error = line.error();
            return out;
        }
    }
    out.text = line.text();
    return out;
}

bool AppendLineBytes(const KuCunHang& row, int quantityWidth, QByteArray& out)
{
    const qsizetype start = out.size();
    // The line grows once, by the most it can take: each field at its width or four bytes a
    // character (what the converter may give a character the table does not hold), whichever is
    // more; what is left over goes at the end.
    qsizetype room = 2;
    for (int f = 0; f < 9; ++f)
        room += std::max<qsizetype>(f == ShuLiang ? quantityWidth : kFieldWidths[static_cast<size_t>(f)],
                                    4 * row[static_cast<size_t>(f)].size());
    out.resize(start + room);
    char* o = out.data() + start;
    for (int f = 0; f < 9; ++f) {
        QStringView text = row[static_cast<size_t>(f)];
        qsizetype bytes = fieldBytes(text, o);
        if (bytes >= 0 && serialLosesItsBlank(f, static_cast<int>(bytes), text)) {
            while (!text.isEmpty() && text.front() == u' ')
                text = text.sliced(1);
            while (!text.isEmpty() && text.back() == u' ')
                text.chop(1);
            bytes = fieldBytes(text, o);
        }
        const int width = fieldWidth(f, static_cast<int>(bytes), quantityWidth);
        if (bytes < 0 || bytes > width) {
            out.truncate(start);
            return false;
        }
        // The bytes were written where the field begins: they move right behind its blanks.
        std::memmove(o + (width - bytes), o, static_cast<size_t>(bytes));
        std::fill_n(o, width - bytes, ' ');
        o += width;
    }
    *o++ = '\r';
    *o++ = '\n';
    out.truncate(o - out.constData());
    return true;
}

}  // namespace stockel
