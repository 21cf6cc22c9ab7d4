#pragma once
#include <QStringList>

namespace platform {

// The windows keep the Windows family names (宋体, SimSun, 黑体, 楷体_GB2312, 仿宋_GB2312, 华文行楷,
// Arial, MS Sans Serif ...). This maps each of them to the installed fonts that come closest,
// a CJK font (WenQuanYi Zen Hei) always among them so that Chinese captions render. Call once
// after the application object exists.
void InstallFontSubstitutions();

// The installed families a Windows family name is shown with, best first (empty for a name
// this suite does not map). Faces that share glyphs between characters come last.
QStringList SubstitutesFor(const QString& windowsFamily);

// True for a face that draws several characters with one glyph: Noto CJK and its twin Source
// Han give each Kangxi radical (⽉ U+2F49) the glyph of its ideograph (月 U+6708). A PDF file maps
// a glyph back to one character, the lowest, so text drawn in such a face reads as the radicals
// in the file (a search for 月 finds nothing). The suite draws with them only where no other
// Chinese face is installed.
bool SharesGlyphsBetweenCharacters(const QString& family);

// A fontconfig file aliasing the Chinese Windows family names (宋体, SimSun, 黑体, SimHei, 楷体,
// KaiTi ...) to the faces this suite maps them to, Simplified Chinese faces first, each kind to
// its kind (Song to a Song face, Hei to a Hei face): LibreOffice then shows the suite's workbooks
// in them. The faces are listed by kind, as a program without the PDF problem above takes them.
QString FontconfigAliases();

}  // namespace platform
