#pragma once
#include <QStringList>

namespace platform {

// The windows keep the Windows family names (宋体, SimSun, 黑体, 楷体_GB2312, 仿宋_GB2312, 华文行楷,
// Arial, MS Sans Serif ...). This maps each of them to the installed fonts that come closest,
// a CJK font (WenQuanYi Zen Hei) always among them so that Chinese captions render. Call once
// after the application object exists.
void InstallFontSubstitutions();

// The installed families a Windows family name is shown with, best first (empty for a name
// this suite does not map).
QStringList SubstitutesFor(const QString& windowsFamily);

}  // namespace platform
