#pragma once
#include <QString>

namespace platform {

// The folder of the running executable, without a trailing separator: every program keeps
// its data below it. Tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);  // empty: back to the executable's folder

// Joins the program folder and a relative name written with "\" or "/" separators.
QString ProgramPath(const QString& relative);

// Full path of the running program's own executable (for the restart).
QString OwnExecutable();

}  // namespace platform
