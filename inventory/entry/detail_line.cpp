#include "inventory/entry/detail_line.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"

#include <algorithm>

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
    if (view.contains(u'-') && common::LeadingNumber(view) < 0) {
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
        common::FormatMask(common::LeadingNumber(cell), masks[static_cast<size_t>(f)], text);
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
bool serialLosesItsBlank(int field, int bytes, const QString& text)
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

// A field's GBK bytes: an ASCII text (every figure, most codes) is narrowed where it is written,
// anything else encoded into `encoded`. -1 for a line break or a character GBK cannot hold.
int fieldBytes(const QString& text, QByteArray& encoded, bool& ascii)
{
    ascii = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r')
            return -1;
        ascii = ascii && u < 0x80;
    }
    if (ascii)
        return static_cast<int>(text.size());
    return common::ToGbk(text, encoded) ? static_cast<int>(encoded.size()) : -1;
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
    QByteArray encoded;
    for (int f = 0; f < 9; ++f) {
        QString text = row[static_cast<size_t>(f)];
        bool ascii = true;
        int bytes = fieldBytes(text, encoded, ascii);
        if (bytes >= 0 && serialLosesItsBlank(f, bytes, text)) {
            text = common::TrimBlanks(text);
            bytes = fieldBytes(text, encoded, ascii);
        }
        const int width = fieldWidth(f, bytes, quantityWidth);
        if (bytes < 0 || bytes > width) {
            out.truncate(start);
            return false;
        }
        // The field grows the line once: its blanks, then its bytes.
        const qsizetype at = out.size();
        out.resize(at + width);
        char* o = std::fill_n(out.data() + at, width - bytes, ' ');
        if (ascii)
            std::transform(text.cbegin(), text.cend(), o, [](QChar c) { return static_cast<char>(c.unicode()); });
        else
            std::copy(encoded.cbegin(), encoded.cend(), o);
    }
    out.append("\r\n", 2);
    return true;
}

}  // namespace stockel
