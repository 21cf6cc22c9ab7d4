#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Opens a text file in the text editor and returns at once; the editor runs beside the program.
// The editor is the setting "editor" (a program, optionally followed by its own arguments),
// or else the suite's GBK editor "notepad" (see EditorProgram). The path is passed as one
// argument, however many blanks it holds. When no editor can be started the user is told so,
// and false is returned.
bool OpenInEditor(const QString& path);

// The suite's own editor: "notepad" next to the running program (the program folder), or in
// the folder above it, which is the install root when the program lives in a program
// subfolder; the running executable's folder and its parent are tried in the same way when
// the program folder has been moved elsewhere. Empty when none is found.
QString EditorProgram();

}  // namespace platform
