#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>

namespace platform {

// What the glyphs of an installed face should read as in a PDF file. A PDF file reads each glyph
// as one character, and QPdfWriter takes the lowest one the face gives that glyph: in Noto CJK
// and Source Han, 月 reads as the radical ⽉ (U+2F49), 户 as ⼾, 民 as ⺠, 胶 as 㬵. The suite's texts
// are GBK (its files are GBK, its captions Simplified Chinese), so where GBK cannot hold a
// character in `read` (or it is a control character: the space's glyph reads as a tab) and the
// face gives the same glyph to characters GBK holds, the glyph reads as the lowest of those
// instead; that is the character the page shows in that face, whichever face it is. (A radical a
// text truly held would read as its ideograph: the same glyph.)
// `postscriptName` names the face as a PDF file's /BaseFont does; the face is found through
// fontconfig, as the programs found it. Returns only the characters to change; none when the
// face is not found, or is found twice with different answers.
QHash<char16_t, char16_t> GbkReadingsOfGlyphs(const QByteArray& postscriptName, const QList<char16_t>& read);

}  // namespace platform
