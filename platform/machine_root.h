#pragma once
#include <QString>

namespace platform {

// Root of the simulated Windows machine (system folders, registry hives):
// $QUILLET_MACHINE_ROOT, default ~/.local/share/Quillet/machine.
QString MachineRoot();

// Maps a Windows path such as "C:\WINDOWS\system32\x.dll" to <root>/C/WINDOWS/system32/x.dll.
// The only place that builds such paths. The result stays inside the machine root: ".." goes
// no higher than the drive (or the root, for a path without one).
QString MapWindowsPath(const QString& windowsPath);

}  // namespace platform
