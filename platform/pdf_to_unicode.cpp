/*
 * Changes which characters the ToUnicode maps of a PDF's Type0 fonts name, by patching bytes
 * instead of rebuilding the file. RewriteToUnicode reads the cross-reference table, finds the maps
 * through the font dictionaries and has editsOfToUnicode parse each one, ask the caller's readings
 * about its characters and return edits. Tokens are views on the file's bytes and positions are
 * offsets in the unedited file, so nothing is written until the edits are complete and sorted.
 * They are then applied to a copy, whose offsets are corrected if its size changed. Input of
 * another form than expected is left as it is.
 */
#include "platform/pdf_to_unicode.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
// strchr also finds the terminating zero of its list, so a zero byte has to be ruled out first; it
// counts as white space.
bool isDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// all_of is true for an empty range, so an empty view is refused separately.
bool allDigits(QByteArrayView s) { return !s.isEmpty() && std::all_of(s.begin(), s.end(), isDigit); }

// The value of decimal digits, -1 when it would not fit.
qint64 decimal(QByteArrayView s)
{
    // The limit is tested before each step: v is then at most 2^50, and ten times that plus a
    // digit still fits in 64 bits. Callers detect the overflow by the negative result.
    qint64 v = 0;
    for (char c : s) {
        if (v > (qint64(1) << 50))
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The value of hex digits (at most four).
unsigned hexValue(QByteArrayView s)
{
    // Setting bit 0x20 turns a capital into its small letter, so B and b both give 11. "0041"
    // gives 65.
    unsigned v = 0;
    for (char c : s)
        v = v * 16 + unsigned(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return v;
}

// Padding keeps the width at four digits, so a replacement takes exactly the place of the digits
// it replaces: 0x41 becomes 0041.
QByteArray hex4(char16_t c) { return QByteArray::number(unsigned(c), 16).toUpper().rightJustified(4, '0'); }

// The text is a view, valid only while the file's bytes stay in place. An End token has its
// position set but its end left at 0.
struct Token {
    enum Kind { End, Bad, Name, Number, Keyword, DictOpen, DictClose, ArrayOpen, ArrayClose, Hex, String };
    Kind kind = End;
    qsizetype pos = 0;    // its first byte
    qsizetype end = 0;    // just after its last
    QByteArrayView text;  // a name without its slash, hex digits without their brackets, a number, a keyword
};

// The tokens of PDF (and of a CMap, which is PostScript) between two offsets of the file.
class Lexer {
public:
    Lexer(const QByteArray& data, qsizetype from, qsizetype end) : d_(data), p_(from), end_(end) {}

    qsizetype pos() const { return p_; }
    // Used to step back after reading ahead, and to jump over table entries that were read without
    // the lexer.
    void seek(qsizetype p) { p_ = p; }

    // Each token other than End takes at least one byte, even a Bad one, so a loop that reads
    // until End finishes. At the end of the range, further calls keep returning End.
    Token next()
    {
        skipSpace();
        Token t;
        t.pos = p_;
        if (p_ >= end_)
            return t;
        const char c = d_[p_];
        // Tested before the hex string, which starts with the same byte.
        if (c == '<' && p_ + 1 < end_ && d_[p_ + 1] == '<')
            return take(t, Token::DictOpen, 2);
        if (c == '>')
            return p_ + 1 < end_ && d_[p_ + 1] == '>' ? take(t, Token::DictClose, 2) : take(t, Token::Bad, 1);
        if (c == '[')
            return take(t, Token::ArrayOpen, 1);
        if (c == ']')
            return take(t, Token::ArrayClose, 1);
        if (c == '<') {
            qsizetype q = p_ + 1;
            while (q < end_ && isHexDigit(d_[q]))
                ++q;
            // Hex strings with spaces inside are legal but never written here: not rewritten.
            if (q >= end_ || d_[q] != '>')
                return take(t, Token::Bad, 1);
            // For <0041> at offset 100, q stops at 105: the text is the four digits, the token is
            // 6 bytes long and ends at 106.
            t.text = QByteArrayView(d_.constData() + p_ + 1, q - p_ - 1);
            return take(t, Token::Hex, q + 1 - p_);
        }
        if (c == '(')
            return string(t);
        qsizetype q = p_ + 1;
        if (c == '/') {
            while (q < end_ && !isWhite(d_[q]) && !isDelimiter(d_[q]))
                ++q;
            // The name is taken as raw bytes; a # escape in it is not decoded.
            t.text = QByteArrayView(d_.constData() + p_ + 1, q - p_ - 1);
            return take(t, Token::Name, q - p_);
        }
        if (c == ')' || c == '{' || c == '}')
            return take(t, Token::Bad, 1);
        while (q < end_ && !isWhite(d_[q]) && !isDelimiter(d_[q]))
            ++q;
        t.text = QByteArrayView(d_.constData() + p_, q - p_);
        // A sign is allowed, but a point is not: 1.5 becomes a Keyword, which parseValue accepts
        // as a value of kind Other.
        const bool number = allDigits(t.text.startsWith('-') || t.text.startsWith('+') ? t.text.sliced(1) : t.text);
        return take(t, number ? Token::Number : Token::Keyword, q - p_);
    }

private:
    void skipSpace()
    {
        while (p_ < end_) {
            if (isWhite(d_[p_])) {
                ++p_;
            } else if (d_[p_] == '%') {
                // Stops at the line end, which the outer loop then skips as white space.
                while (p_ < end_ && d_[p_] != '\n' && d_[p_] != '\r')
                    ++p_;
            } else {
                break;
            }
        }
    }

    // Completes a token whose pos the caller has already set, and moves the lexer just past it.
    Token take(Token& t, Token::Kind kind, qsizetype length)
    {
        t.kind = kind;
        p_ += length;
        t.end = p_;
        return t;
    }

    // A literal string: balanced parentheses, a backslash escaping the next byte.
    Token string(Token& t)
    {
        // The opening parenthesis at p_ itself raises the depth to 1. In (a(b)c) it goes 1, 2, 1,
        // 0, and the last step ends the string. An unclosed string makes the whole rest of the
        // range one Bad token.
        int depth = 0;
        for (qsizetype q = p_; q < end_; ++q) {
            if (d_[q] == '\\')
                ++q;
            else if (d_[q] == '(')
                ++depth;
            else if (d_[q] == ')' && --depth == 0)
                return take(t, Token::String, q + 1 - p_);
        }
        return take(t, Token::Bad, end_ - p_);
    }

    // A reference, so the array must outlive the lexer and stay unchanged while its tokens are in
    // use.
    const QByteArray& d_;
    qsizetype p_;
    qsizetype end_;
};

// A value of a dictionary, as far as this file needs to know it.
struct Value {
    // Other covers strings, arrays, nested dictionaries and keywords: they are read to find their
    // end, and their content is dropped.
    enum Kind { Other, Name, Integer, Reference };
    Kind kind = Other;
    QByteArrayView name;
    qint64 number = 0;  // an integer, or the object a reference points to
    qsizetype pos = 0;  // an integer's digits
    qsizetype end = 0;
};

using Dictionary = QHash<QByteArray, Value>;

// Declared ahead because it and parseValue call each other for nested values.
bool parseDictionary(Lexer& lexer, Dictionary* out, int depth);

bool parseValue(Lexer& lexer, const Token& first, Value& value, int depth)
{
    // Each array or dictionary inside another adds one level. The limit makes deeply nested input
    // fail before it can use up the stack.
    if (depth > 32)
        return false;
    switch (first.kind) {
    case Token::Name:
        value.kind = Value::Name;
        value.name = first.text;
        return true;
    case Token::Number: {
        value.kind = Value::Integer;
        // A signed number gives -1 as well, so a test for a negative value refuses it together
        // with one that is too large.
        value.number = allDigits(first.text) ? decimal(first.text) : -1;
        value.pos = first.pos;
        value.end = first.end;
        // An integer may be the start of a reference, so two more tokens are read. "12 0 R"
        // becomes a reference to object 12; for "45 /Type" the lexer goes back to just after 45,
        // or the next key would be lost.
        const qsizetype after = lexer.pos();
        const Token generation = lexer.next();
        const Token r = lexer.next();
        if (generation.kind == Token::Number && r.kind == Token::Keyword && r.text == "R")
            value.kind = Value::Reference;
        else
            lexer.seek(after);
        return true;
    }
    case Token::DictOpen:
        // The null output means the entries are checked and skipped without being kept.
        return parseDictionary(lexer, nullptr, depth + 1);
    case Token::ArrayOpen:
        for (;;) {
            const Token t = lexer.next();
            if (t.kind == Token::ArrayClose)
                return true;
            Value ignored;
            if (!parseValue(lexer, t, ignored, depth + 1))
                return false;
        }
    case Token::String:
    case Token::Hex:
    case Token::Keyword:
        return true;
    // Bad tokens, stray closing brackets and the end of the range fail here, which also ends the
    // array loop above on truncated input.
    default:
        return false;
    }
}

// The entries of a dictionary whose "<<" has been read, up to its ">>".
bool parseDictionary(Lexer& lexer, Dictionary* out, int depth)
{
    for (;;) {
        const Token key = lexer.next();
        if (key.kind == Token::DictClose)
            return true;
        if (key.kind != Token::Name)
            return false;
        Value value;
        if (!parseValue(lexer, lexer.next(), value, depth))
            return false;
        // When a key occurs twice, the later value replaces the earlier one. The key is copied,
        // but a name inside the value stays a view on the file.
        if (out)
            out->insert(key.text.toByteArray(), value);
    }
}

// "N G obj" at `offset`, then a dictionary: its entries, the lexer left after its ">>".
bool readObjectDictionary(Lexer& lexer, qint64 object, Dictionary& out)
{
    // The object number must match the one the table gave, so a wrong offset is refused. The
    // generation only has to be a number.
    const Token number = lexer.next();
    const Token generation = lexer.next();
    const Token obj = lexer.next();
    if (number.kind != Token::Number || !allDigits(number.text) || decimal(number.text) != object
        || generation.kind != Token::Number || obj.kind != Token::Keyword || obj.text != "obj")
        return false;
    return lexer.next().kind == Token::DictOpen && parseDictionary(lexer, &out, 0);
}

// One object's place in the cross-reference table.
struct XrefEntry {
    qsizetype entryPos = 0;  // where its ten digits are
    qint64 offset = 0;
};

// Keeps both the values and the places where they are written, because RewriteToUnicode has to
// overwrite them when objects move.
struct Xref {
    QMap<qint64, XrefEntry> objects;  // objects in use, by number
    qint64 start = 0;                 // what startxref says
    qsizetype startPos = 0;           // its digits
    qsizetype startEnd = 0;
};

// The one classic cross-reference table of a file written at once, as QPdfWriter writes it. No
// incremental update (/Prev) and no cross-reference stream: those are not files of that form.
bool readXref(const QByteArray& pdf, Xref& xref)
{
    // The keyword must lie in the last 1024 bytes. lastIndexOf gives -1 when there is none, which
    // is also below tail and so fails the same test.
    const qsizetype tail = qMax<qsizetype>(0, pdf.size() - 1024);
    const qsizetype keyword = pdf.lastIndexOf("startxref");
    if (keyword < tail)
        return false;
    Lexer lexer(pdf, keyword + 9, pdf.size());
    const Token start = lexer.next();
    // The lexer skips %%EOF as a comment, so End must follow the number; the marker itself is then
    // looked for in the raw bytes.
    if (start.kind != Token::Number || !allDigits(start.text) || lexer.next().kind != Token::End
        || !pdf.mid(start.end).trimmed().startsWith("%%EOF"))
        return false;
    xref.start = decimal(start.text);
    xref.startPos = start.pos;
    xref.startEnd = start.end;
    if (xref.start < 0 || xref.start >= keyword)
        return false;
    // Bounded by the keyword, so a damaged table cannot be read on into the startxref part.
    Lexer table(pdf, xref.start, keyword);
    const Token head = table.next();
    if (head.kind != Token::Keyword || head.text != "xref" || head.pos != xref.start)
        return false;
    for (;;) {
        const Token first = table.next();
        if (first.kind == Token::Keyword && first.text == "trailer")
            break;
        const Token count = table.next();
        if (first.kind != Token::Number || count.kind != Token::Number || !allDigits(first.text) || !allDigits(count.text))
            return false;
        // The entries are read by fixed positions and not as tokens, so p has to stand on the
        // first digit of the first one.
        qsizetype p = count.end;
        while (p < keyword && isWhite(pdf[p]))
            ++p;
        // Limiting the count to the 20-byte entries that fit before the keyword keeps the views
        // below inside the file. Dividing the room avoids multiplying a huge count.
        const qint64 n = decimal(count.text);
        if (n < 0 || n > (keyword - p) / 20)
            return false;
        for (qint64 i = 0; i < n; ++i, p += 20) {
            const QByteArrayView entry(pdf.constData() + p, 20);
            const QByteArrayView eol = entry.sliced(18);
            if (!allDigits(entry.first(10)) || entry[10] != ' ' || !allDigits(entry.sliced(11, 5)) || entry[16] != ' '
                || (entry[17] != 'n' && entry[17] != 'f') || (eol != " \n" && eol != " \r" && eol != "\r\n"))
                return false;
            // Free entries hold no object and are passed over. In a section starting at 0, the
            // entry with i = 2 belongs to object 2.
            if (entry[17] == 'n')
                xref.objects.insert(decimal(first.text) + i, XrefEntry{p, decimal(entry.first(10))});
        }
        // The lexer still stands after the count; this moves it past the entries to the next
        // section or the trailer.
        table.seek(p);
    }
    Dictionary trailer;
    if (table.next().kind != Token::DictOpen || !parseDictionary(table, &trailer, 0))
        return false;
    return !trailer.contains("Prev") && !trailer.contains("XRefStm");
}

// Replaces length bytes at pos, an offset in the unedited file, with bytes, which may be longer.
struct Edit {
    qsizetype pos = 0;
    qsizetype length = 0;
    QByteArray bytes;
};

// A ToUnicode destination of one UTF-16 unit: its four hex digits.
struct Destination {
    qsizetype pos = 0;
    char16_t character = 0;
};

// "<lo> <hi> <first>": the codes lo..hi read as first, first+1, ...
struct LinearRange {
    qsizetype pos = 0;  // the "<first>" token
    qsizetype end = 0;
    // At least 2, since a range of one code is stored as a Destination, and at most 256, since
    // only the last byte may count up.
    unsigned count = 0;
    char16_t first = 0;
};

// Half of a surrogate pair is no character by itself, so such values are neither offered to the
// caller nor written.
bool isSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDFFF; }

// The entries of a CMap's bfchar and bfrange sections between two offsets of the file. False
// when the sections are not of the form a ToUnicode map takes.
bool readCMap(const QByteArray& pdf, qsizetype from, qsizetype end, QList<Destination>& single,
              QList<LinearRange>& ranges)
{
    // Targets of several units and surrogates are passed over without failing the map, so they
    // stay as they are. The added 1 steps over the opening bracket.
    const auto destination = [&](const Token& t) {
        if (t.text.size() == 4 && !isSurrogate(hexValue(t.text)))
            single.append(Destination{t.pos + 1, char16_t(hexValue(t.text))});
    };
    Lexer lexer(pdf, from, end);
    for (;;) {
        const Token t = lexer.next();
        if (t.kind == Token::End)
            return true;
        if (t.kind == Token::Bad)
            return false;
        // Whatever stands outside the two kinds of section, such as names and the code space, is
        // skipped.
        if (t.kind != Token::Keyword)
            continue;
        if (t.text == "beginbfchar") {
            for (;;) {
                const Token source = lexer.next();
                if (source.kind == Token::Keyword && source.text == "endbfchar")
                    break;
                // If the section is not closed, End arrives here in place of a hex string and the
                // whole map is refused.
                const Token target = lexer.next();
                if (source.kind != Token::Hex || target.kind != Token::Hex)
                    return false;
                destination(target);
            }
        } else if (t.text == "beginbfrange") {
            for (;;) {
                const Token lo = lexer.next();
                if (lo.kind == Token::Keyword && lo.text == "endbfrange")
                    break;
                const Token hi = lexer.next();
                const Token target = lexer.next();
                if (lo.kind != Token::Hex || hi.kind != Token::Hex || lo.text.size() != hi.text.size())
                    return false;
                // In the array form each code has its own target, so each can be changed in place
                // like a bfchar target.
                if (target.kind == Token::ArrayOpen) {
                    Token each;
                    while ((each = lexer.next()).kind == Token::Hex)
                        destination(each);
                    if (each.kind != Token::ArrayClose)
                        return false;
                    continue;
                }
                if (target.kind != Token::Hex || lo.text.size() > 4)
                    return false;
                // <0003> <0005> <0041> gives low 3, high 5 and a range of 3 characters, A to C.
                // With 00FE as the first character the sum is 0xFE + 2 = 0x100, over 0xFF, and the
                // range is passed over.
                const unsigned low = hexValue(lo.text);
                const unsigned high = hexValue(hi.text);
                const unsigned first = target.text.size() == 4 ? hexValue(target.text) : 0;
                if (high == low) {
                    destination(target);
                } else if (high > low && target.text.size() == 4 && !isSurrogate(first)
                           && (first & 0xFF) + (high - low) <= 0xFF && !isSurrogate(first + (high - low))) {
                    // Only the last byte counts up within a range, so one that would carry is
                    // not read (nor rewritten) here.
                    ranges.append(LinearRange{target.pos, target.end, high - low + 1, char16_t(first)});
                }
            }
        }
    }
}

// The edits of one ToUnicode stream (object `object`, of the font named `font`) that make it read
// as `readings` says; none when it is not of the form rewritten here.
QList<Edit> editsOfToUnicode(const QByteArray& pdf, const Xref& xref, qint64 object, const QByteArray& font,
                             const ReadingsOf& readings)
{
    if (!xref.objects.contains(object))
        return {};
    Lexer lexer(pdf, xref.objects.value(object).offset, pdf.size());
    Dictionary dictionary;
    // Length must be the only entry: a Filter, for example, would mean that the stream's bytes are
    // not the plain text of the map.
    if (!readObjectDictionary(lexer, object, dictionary) || dictionary.size() != 1)
        return {};
    // A missing key yields a Value of kind Other and is refused below. So is a Length given as a
    // reference, because its digits would not be here to edit.
    const Value length = dictionary.value("Length");
    const Token stream = lexer.next();
    if (length.kind != Value::Integer || length.number < 0 || stream.kind != Token::Keyword || stream.text != "stream")
        return {};
    // The data starts after the line end that follows the keyword, either CR LF or LF; a lone CR
    // is refused.
    qsizetype from = stream.end;
    if (pdf.mid(from, 2) == "\r\n")
        from += 2;
    else if (pdf.mid(from, 1) == "\n")
        from += 1;
    else
        return {};
    const qsizetype end = from + length.number;
    if (end > pdf.size())
        return {};
    // Up to two line-end bytes may stand before endstream. Finding the keyword there confirms that
    // Length is right before any edit relies on it.
    qsizetype after = end;
    while (after < pdf.size() && after < end + 2 && (pdf[after] == '\r' || pdf[after] == '\n'))
        ++after;
    if (pdf.mid(after, 9) != "endstream")
        return {};

    QList<Destination> single;
    QList<LinearRange> ranges;
    if (!readCMap(pdf, from, end, single, ranges))
        return {};
    // The caller gets each character once, in order of first appearance: the single targets first,
    // then the ranges.
    QSet<char16_t> seen;
    QList<char16_t> read;
    const auto note = [&](char16_t c) {
        if (!seen.contains(c)) {
            seen.insert(c);
            read.append(c);
        }
    };
    for (const Destination& d : single)
        note(d.character);
    for (const LinearRange& r : ranges)
        for (unsigned i = 0; i < r.count; ++i)
            note(char16_t(r.first + i));
    QHash<char16_t, char16_t> changes = readings(font, read);
    // Readings that change nothing, or give 0 or a surrogate, are dropped. erase returns the next
    // entry, so the iterator advances in only one of the branches.
    for (auto it = changes.begin(); it != changes.end();) {
        if (it.value() == it.key() || it.value() == 0 || isSurrogate(it.value()))
            it = changes.erase(it);
        else
            ++it;
    }
    if (changes.isEmpty())
        return {};

    QList<Edit> edits;
    qsizetype grown = 0;
    // Four digits replace four, so these edits leave the stream's length alone.
    for (const Destination& d : single)
        if (changes.contains(d.character))
            edits.append(Edit{d.pos, 4, hex4(changes.value(d.character))});
    // A range can only count up, so one changed character means writing out all of them. Ranges
    // without a change stay as they are.
    for (const LinearRange& r : ranges) {
        bool changed = false;
        for (unsigned i = 0; i < r.count; ++i)
            changed = changed || changes.contains(char16_t(r.first + i));
        if (!changed)
            continue;
        // The characters one by one, as QPdfWriter lists a range that does not count up.
        QByteArray list = "[";
        for (unsigned i = 0; i < r.count; ++i) {
            const char16_t c = char16_t(r.first + i);
            // Characters without a new reading are written as themselves. Three of them make 1 + 3
            // * 7 + 1 = 23 bytes in place of the 6 of <0041>, so grown rises by 17.
            list += '<' + hex4(changes.value(c, c)) + "> ";
        }
        list += ']';
        grown += list.size() - (r.end - r.pos);
        edits.append(Edit{r.pos, r.end - r.pos, list});
    }
    // Length must follow the data: 400 with 17 more bytes becomes 417. It stands before the
    // stream, so this edit is out of order until the caller sorts.
    if (grown != 0)
        edits.append(Edit{length.pos, length.end - length.pos, QByteArray::number(length.number + grown)});
    return edits;
}

}  // namespace

// Returns true only when pdf has been replaced; on each false return it is unchanged.
bool RewriteToUnicode(QByteArray& pdf, const ReadingsOf& readings)
{
    Xref xref;
    if (!readXref(pdf, xref))
        return false;

    // The ToUnicode map of each Type0 font, by the font's name; a map two names share is left.
    QMap<qint64, QByteArray> fontOfMap;
    QSet<qint64> shared;
    // Goes through all objects in use. Those that are not dictionaries, or cannot be parsed, are
    // skipped without giving up on the file.
    for (auto it = xref.objects.cbegin(); it != xref.objects.cend(); ++it) {
        Lexer lexer(pdf, it.value().offset, pdf.size());
        Dictionary d;
        if (!readObjectDictionary(lexer, it.key(), d))
            continue;
        const Value type = d.value("Type");
        const Value subtype = d.value("Subtype");
        const Value name = d.value("BaseFont");
        const Value map = d.value("ToUnicode");
        if (type.kind != Value::Name || type.name != "Font" || subtype.kind != Value::Name || subtype.name != "Type0"
            || name.kind != Value::Name || map.kind != Value::Reference)
            continue;
        const QByteArray font = name.name.toByteArray();
        // Readings depend on the font name, so a map used under two names has no single answer.
        // Fonts of the same name may share one, and it is then edited once.
        if (fontOfMap.contains(map.number) && fontOfMap.value(map.number) != font)
            shared.insert(map.number);
        fontOfMap.insert(map.number, font);
    }

    QList<Edit> edits;
    for (auto it = fontOfMap.cbegin(); it != fontOfMap.cend(); ++it)
        if (!shared.contains(it.key()))
            edits += editsOfToUnicode(pdf, xref, it.key(), it.value(), readings);
    if (edits.isEmpty())
        return false;
    // The copy below runs through the file once from front to back, so the edits must be in
    // ascending order.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    // Overlapping edits, as when two objects claim the same bytes, would make the copy step back,
    // so the file is refused.
    for (qsizetype i = 1; i < edits.size(); ++i)
        if (edits[i].pos < edits[i - 1].pos + edits[i - 1].length)
            return false;

    // Where a byte of the file before the edits is after them.
    const auto moved = [&edits](qint64 offset) {
        // With an edit at 500 that turns 6 bytes into 23, offset 900 becomes 917, while 300 and
        // 500 itself stay.
        qint64 to = offset;
        for (const Edit& e : edits)
            if (e.pos < offset)
                to += e.bytes.size() - e.length;
        return to;
    };
    QByteArray out;
    out.reserve(pdf.size() + 256);
    qsizetype at = 0;
    // Copies the unchanged bytes up to each edit, then its replacement; at is the first old byte
    // not yet dealt with.
    for (const Edit& e : edits) {
        out.append(pdf.constData() + at, e.pos - at);
        out.append(e.bytes);
        at = e.pos + e.length;
    }
    out.append(pdf.constData() + at, pdf.size() - at);
    // If only four-digit targets were replaced, nothing has moved and the old offsets still hold.
    if (out.size() != pdf.size()) {
        // Both the offset and the place where it is written are moved, because out already has the
        // new layout and the table may itself have shifted.
        for (const XrefEntry& entry : std::as_const(xref.objects)) {
            const QByteArray digits = QByteArray::number(moved(entry.offset)).rightJustified(10, '0');
            // The field is exactly ten digits wide. A larger offset cannot be written, and
            // returning here leaves pdf untouched.
            if (digits.size() != 10)
                return false;
            out.replace(moved(entry.entryPos), 10, digits);
        }
        // This number may gain a digit, as from 9990 to 10007. It stands after the table, so the
        // entries just written do not shift.
        out.replace(moved(xref.startPos), xref.startEnd - xref.startPos, QByteArray::number(moved(xref.start)));
    }
    pdf = out;
    return true;
}

}  // namespace platform
