#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>

namespace platform {

// For one font of a PDF file: given its name (/BaseFont, without the slash) and every character
// its ToUnicode map reads a glyph as, the characters that should be read otherwise, and what as.
using ReadingsOf = std::function<QHash<char16_t, char16_t>(const QByteArray& font, const QList<char16_t>& read)>;

// Rewrites the ToUnicode maps of a PDF file of the form QPdfWriter writes (a classic
// cross-reference table, Type0 fonts whose ToUnicode map is an uncompressed stream of
// bfrange/bfchar entries with four-digit destinations) as `readings` says. A destination is
// rewritten in place, at the same length; a range "<lo> <hi> <dst>" holding a character to
// change becomes the list of its characters, and then the stream's /Length and every offset
// after it (cross-reference table, startxref) move with it. Returns true when the bytes changed.
// A file or a map of another form is left exactly as it is: nothing is changed on a guess.
bool RewriteToUnicode(QByteArray& pdf, const ReadingsOf& readings);

}  // namespace platform
