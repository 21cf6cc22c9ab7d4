#include "platform/glyph_readings.h"

#include "common/gbk.h"

#include <QMutex>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>

namespace platform {
namespace {

// A character the suite's texts can hold: GBK, and not a control character (many faces draw the
// tab with the space's glyph, which QPdfWriter then reads as a tab).
bool holdsInGbk(char16_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && (c < 0xD800 || c > 0xDFFF) && common::IsGbk(QString(QChar(c)));
}

struct FaceFile {
    QByteArray path;
    int index = 0;
};

// The installed faces fontconfig knows by that PostScript name: those Qt draws with.
QList<FaceFile> facesNamed(const QByteArray& postscriptName)
{
    QList<FaceFile> out;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    if (pattern && objects
        && FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(postscriptName.constData()))) {
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                int index = 0;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch
                    && FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch)
                    out.append(FaceFile{QByteArray(reinterpret_cast<const char*>(file)), index});
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return out;
}

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
    ~FreeTypeLibrary()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

// For each of `strangers` (characters GBK cannot hold), the lowest character GBK holds that the
// face gives the same glyph; nullopt when the file is not the face named.
std::optional<QHash<char16_t, char16_t>> readingsIn(FT_Library library, const FaceFile& file, const QByteArray& postscriptName,
                                                    const QList<char16_t>& strangers)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.constData(), file.index, &face) != 0)
        return std::nullopt;
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> closer(face, &FT_Done_Face);
    const char* name = FT_Get_Postscript_Name(face);
    // The PDF writer puts "_" for a space of the name.
    if (!name || QByteArray(name).replace(' ', '_') != postscriptName || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return std::nullopt;
    QHash<FT_UInt, QList<char16_t>> wanted;  // a glyph, and the strangers it is read as
    for (char16_t c : strangers) {
        FT_UInt glyph = FT_Get_Char_Index(face, c);
        // As Qt draws them: a face without a tab or a no-break space draws the space there.
        if (glyph == 0 && (c == 0x0009 || c == 0x00A0))
            glyph = FT_Get_Char_Index(face, 0x0020);
        if (glyph != 0)
            wanted[glyph].append(c);
    }
    QHash<char16_t, char16_t> out;
    FT_UInt glyph = 0;
    // The character map in order of characters: the first one found for a glyph is the lowest.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xFFFF && !wanted.isEmpty();
         code = FT_Get_Next_Char(face, code, &glyph)) {
        if (wanted.contains(glyph) && holdsInGbk(char16_t(code)))
            for (char16_t c : wanted.take(glyph))
                out.insert(c, char16_t(code));
    }
    return out;
}

// Answers already found, by face; a character that reads as itself maps to itself. Printing
// asks the same faces page after page.
struct Answers {
    QMutex mutex;
    QHash<QByteArray, QHash<char16_t, char16_t>> byFace;
};

Answers& answers()
{
    static Answers a;
    return a;
}

}  // namespace

QHash<char16_t, char16_t> GbkReadingsOfGlyphs(const QByteArray& postscriptName, const QList<char16_t>& read)
{
    Answers& a = answers();
    const QMutexLocker lock(&a.mutex);
    QHash<char16_t, char16_t>& known = a.byFace[postscriptName];
    QList<char16_t> strangers;
    for (char16_t c : read)
        if (!known.contains(c)) {
            if (holdsInGbk(c))
                known.insert(c, c);
            else
                strangers.append(c);
        }
    if (!strangers.isEmpty()) {
        std::optional<QHash<char16_t, char16_t>> found;
        bool agreed = true;
        const FreeTypeLibrary freeType;
        if (freeType.library) {
            for (const FaceFile& file : facesNamed(postscriptName)) {
                const std::optional<QHash<char16_t, char16_t>> in = readingsIn(freeType.library, file, postscriptName, strangers);
                if (!in)
                    continue;
                agreed = agreed && (!found || *found == *in);
                found = in;
            }
        }
        for (char16_t c : strangers)
            known.insert(c, found && agreed ? found->value(c, c) : c);
    }
    QHash<char16_t, char16_t> changes;
    for (char16_t c : read)
        if (known.value(c, c) != c)
            changes.insert(c, known.value(c));
    return changes;
}

}  // namespace platform
