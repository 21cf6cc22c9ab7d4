#pragma once
#include <QStringList>

namespace platform {

// Starts loading the system's font configuration (its files and the font caches, some ten
// milliseconds) on a worker. Called first in main, before the application object: the load then
// overlaps the application's start, and InstallFontSubstitutions, the first look at the fonts,
// waits for it instead of loading it again.
void LoadFontConfigurationAhead();

// Made right after the application object, in a main that called LoadFontConfigurationAhead: a
// start that ends before the fonts were looked at (a usage error, a folder that cannot be made)
// waits here for the load, so that the application's teardown never meets it.
class FontConfigurationWait {
public:
    FontConfigurationWait() = default;
    ~FontConfigurationWait();
    FontConfigurationWait(const FontConfigurationWait&) = delete;
    FontConfigurationWait& operator=(const FontConfigurationWait&) = delete;
};

// The windows keep the Windows family names (宋体, SimSun, 黑体, 楷体_GB2312, 仿宋_GB2312, 华文行楷,
// Arial, MS Sans Serif ...). This maps each of them to the installed fonts that come closest,
// a CJK font (WenQuanYi Zen Hei) always among them so that Chinese captions render. Call once
// after the application object exists.
void InstallFontSubstitutions();

// The installed families a Windows family name is shown with, best first (empty for a name
// this suite does not map). Faces that share glyphs between characters come last.
QStringList SubstitutesFor(const QString& windowsFamily);

// True for a face that draws several characters with one glyph: Noto CJK and its twin Source
// Han give each Kangxi radical (⽉ U+2F49) the glyph of its ideograph (月 U+6708). QPdfWriter
// maps a glyph back to one character, the lowest (GbkReadingsOfGlyphs mends the suite's PDF
// files). The suite shows them only where no other Chinese face is installed.
bool SharesGlyphsBetweenCharacters(const QString& family);

// A fontconfig file aliasing the Chinese Windows family names (宋体, SimSun, 黑体, SimHei, 楷体,
// KaiTi ...) to the faces this suite maps them to, Simplified Chinese faces first, each kind to
// its kind (Song to a Song face, Hei to a Hei face): LibreOffice then shows the suite's workbooks
// in them. The faces are listed by kind, as a program without the PDF problem above takes them.
QString FontconfigAliases();

}  // namespace platform
