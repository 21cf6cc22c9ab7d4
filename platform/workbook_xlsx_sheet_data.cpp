#include "platform/workbook_xlsx_sheet_data.h"

#include <cstring>

namespace platform::xlsx {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// A character the plain form allows inside an attribute's value or a <v>'s text: printable
// ASCII without the markup characters (the general reader resolves entities, normalises line
// ends and checks encodings; those texts are left to it).
bool isPlainText(char c) { return c >= ' ' && c <= '~' && c != '<' && c != '&'; }

using Span = PlainSheetData::Span;

class Scanner {
public:
    explicit Scanner(const QByteArray& bytes) : p_(bytes.constData()), n_(bytes.size()) {}

    qsizetype at() const { return i_; }
    void skipSpace()
    {
        while (i_ < n_ && isSpace(p_[i_]))
            ++i_;
    }
    bool skipTo(const char* text)
    {
        const size_t len = std::strlen(text);
        for (; i_ + qsizetype(len) <= n_; ++i_)
            if (std::memcmp(p_ + i_, text, len) == 0) {
                i_ += qsizetype(len);
                return true;
            }
        return false;
    }
    bool take(char c)
    {
        if (i_ < n_ && p_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // A tag's name at the reader, taken when it is `name` and ends there.
    bool takeName(const char* name)
    {
        const size_t len = std::strlen(name);
        if (i_ + qsizetype(len) > n_ || std::memcmp(p_ + i_, name, len) != 0)
            return false;
        if (i_ + qsizetype(len) < n_ && isNameChar(p_[i_ + qsizetype(len)]))
            return false;
        i_ += qsizetype(len);
        return true;
    }
    bool name(Span& out)
    {
        if (i_ >= n_ || !isNameStart(p_[i_]))
            return false;
        out.from = i_;
        while (i_ < n_ && isNameChar(p_[i_]))
            ++i_;
        out.size = i_ - out.from;
        out.present = true;
        return true;
    }
    bool hasColon(const Span& a) const { return std::memchr(p_ + a.from, ':', size_t(a.size)) != nullptr; }
    bool startsWith(const Span& a, const char* text) const
    {
        const size_t len = std::strlen(text);
        return a.size >= qsizetype(len) && std::memcmp(p_ + a.from, text, len) == 0;
    }
    bool same(const Span& a, const Span& b) const
    {
        return a.size == b.size && std::memcmp(p_ + a.from, p_ + b.from, size_t(a.size)) == 0;
    }
    bool is(const Span& a, const char* text) const
    {
        const size_t len = std::strlen(text);
        return a.size == qsizetype(len) && std::memcmp(p_ + a.from, text, len) == 0;
    }

    // The attributes of a start tag up to its end: named ones go to their spans (see Wanted),
    // others are passed over. closed: the tag ends with "/>". False for anything beyond the
    // plain form, a name given twice among them.
    struct Wanted {
        const char* name;
        Span* span;
    };
    bool attributes(std::initializer_list<Wanted> wanted, bool& closed)
    {
        Span names[24];
        int count = 0;
        for (;;) {
            const qsizetype before = i_;
            skipSpace();
            if (take('>')) {
                closed = false;
                return true;
            }
            if (take('/')) {
                closed = true;
                return take('>');
            }
            Span attribute;
            if (i_ == before || !name(attribute) || count == 24)
                return false;  // attributes are parted by blanks
            // Of prefixed names only the namespaces' own: whether another prefix is declared is
            // the general reader's to judge.
            if (hasColon(attribute) && !startsWith(attribute, "xmlns:"))
                return false;
            for (int k = 0; k < count; ++k)
                if (same(names[k], attribute))
                    return false;
            names[count++] = attribute;
            skipSpace();
            if (!take('='))
                return false;
            skipSpace();
            if (i_ >= n_ || (p_[i_] != '"' && p_[i_] != '\''))
                return false;
            const char quote = p_[i_++];
            Span value{i_, 0, true};
            while (i_ < n_ && p_[i_] != quote) {
                if (!isPlainText(p_[i_]))
                    return false;
                ++i_;
            }
            if (i_ >= n_)
                return false;
            value.size = i_ - value.from;
            ++i_;
            for (const Wanted& w : wanted)
                if (is(attribute, w.name))
                    *w.span = value;
        }
    }

    // An end tag "</name>" at the reader.
    bool endTag(const char* name)
    {
        if (!(take('<') && take('/') && takeName(name)))
            return false;
        skipSpace();
        return take('>');
    }
    bool lookingAt(const char* text) const
    {
        const size_t len = std::strlen(text);
        return i_ + qsizetype(len) <= n_ && std::memcmp(p_ + i_, text, len) == 0;
    }

    // Moves to the first <sheetData> that is a child of the root, past its start tag; false
    // when there is none or the bytes before it are beyond a plain prologue and plain tags.
    bool toSheetData()
    {
        if (lookingAt("\xEF\xBB\xBF"))
            i_ += 3;
        if (lookingAt("<?xml")) {
            const qsizetype from = i_;
            if (!skipTo("?>"))
                return false;
            // Another encoding than UTF-8 is left to the general reader.
            const QByteArray declaration = QByteArray(p_ + from, i_ - from).toLower();
            const qsizetype e = declaration.indexOf("encoding");
            if (e >= 0 && declaration.indexOf("utf-8", e) < 0)
                return false;
        }
        int depth = 0;
        for (;;) {
            while (i_ < n_ && p_[i_] != '<')
                ++i_;
            if (i_ >= n_)
                return false;
            ++i_;
            if (take('?')) {
                if (!skipTo("?>"))
                    return false;
                continue;
            }
            if (i_ < n_ && p_[i_] == '!')
                return false;  // comments, sections and declarations: the general reader's
            if (take('/')) {
                if (!skipTo(">") || --depth < 1)
                    return false;
                continue;
            }
            if (depth == 1 && takeName("sheetData")) {
                bool closed = false;
                return attributes({}, closed) && !closed;
            }
            Span tag;
            bool closed = false;
            if (!name(tag) || hasColon(tag) || !attributes({}, closed))
                return false;
            if (!closed)
                ++depth;
        }
    }

    // A <v>'s text up to "</v>".
    bool text(Span& value)
    {
        value = Span{i_, 0, true};
        while (i_ < n_ && p_[i_] != '<') {
            if (!isPlainText(p_[i_]) || p_[i_] == ']')
                return false;
            ++i_;
        }
        value.size = i_ - value.from;
        return endTag("v");
    }

private:
    const char* p_;
    qsizetype n_;
    qsizetype i_ = 0;
};

bool readCell(Scanner& scan, PlainSheetData& out)
{
    PlainSheetData::Cell cell;
    bool closed = false;
    if (!scan.attributes({{"r", &cell.r}, {"t", &cell.t}, {"s", &cell.s}}, closed))
        return false;
    if (!closed) {
        scan.skipSpace();
        if (!scan.lookingAt("</")) {
            if (!(scan.take('<') && scan.takeName("v")))
                return false;  // a formula, an inline text or anything else
            bool empty = false;
            if (!scan.attributes({}, empty))
                return false;
            if (empty)
                cell.value = Span{scan.at(), 0, true};
            else if (!scan.text(cell.value))
                return false;
            scan.skipSpace();
        }
        if (!scan.endTag("c"))
            return false;
    }
    out.cells.push_back(cell);
    return true;
}

}  // namespace

bool ReadPlainSheetData(const QByteArray& part, qsizetype maxCells, PlainSheetData& out)
{
    PlainSheetData data;
    Scanner scan(part);
    if (!scan.toSheetData())
        return false;
    data.contentFrom = scan.at();
    for (;;) {
        scan.skipSpace();
        if (scan.lookingAt("</")) {
            data.contentTo = scan.at();
            if (!scan.endTag("sheetData"))
                return false;
            break;
        }
        if (!(scan.take('<') && scan.takeName("row")))
            return false;
        PlainSheetData::Row row;
        row.firstCell = int(data.cells.size());
        bool closed = false;
        if (!scan.attributes({{"r", &row.r}, {"customHeight", &row.customHeight}, {"ht", &row.ht},
                              {"customFormat", &row.customFormat}, {"s", &row.s}},
                             closed))
            return false;
        while (!closed) {
            scan.skipSpace();
            if (scan.lookingAt("</")) {
                if (!scan.endTag("row"))
                    return false;
                break;
            }
            if (!(scan.take('<') && scan.takeName("c")) || qsizetype(data.cells.size()) >= maxCells
                || !readCell(scan, data))
                return false;
        }
        row.cells = int(data.cells.size()) - row.firstCell;
        data.rows.push_back(row);
    }
    out = std::move(data);
    return true;
}

QByteArray WithoutSheetData(const QByteArray& part, const PlainSheetData& data)
{
    QByteArray rest;
    rest.reserve(part.size() - (data.contentTo - data.contentFrom));
    rest.append(part.constData(), data.contentFrom);
    const char* p = part.constData();
    for (qsizetype i = data.contentFrom; i < data.contentTo; ++i)
        if (p[i] == '\n' || p[i] == '\r')
            rest.append(p[i]);
    rest.append(part.constData() + data.contentTo, part.size() - data.contentTo);
    return rest;
}

}  // namespace platform::xlsx
