#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Programs that show a file or a web address in a window of their own. The desktop's opener
// (xdg-open) takes whatever it finds, down to a program that runs in a terminal, and then runs
// on in the foreground; these never choose such a program.

// What a desktop entry (a ".desktop" file) says about its program.
struct DesktopEntry {
    QString exec;           // the command line, with its field codes
    bool terminal = false;  // runs in a terminal
    QStringList categories;
};
DesktopEntry ReadDesktopEntry(const QByteArray& text);

// The program and its arguments from a desktop entry's command line, with the file or address
// in place of its field code (%f %F %u %U; at the end when it has none), the other field codes
// dropped and quoted arguments unquoted. Empty when the line is empty or its quotes do not close.
QStringList DesktopEntryCommand(const QString& exec, const QString& target);

// The command that shows the target in a window of its own: the desktop's default program for
// the first of the types that has one (xdg-mime) when it runs outside a terminal (and, for a
// browser, is a web browser), else for a browser the system's graphical browser
// "x-www-browser". Empty when there is none.
QStringList WindowProgramFor(const QStringList& types, bool browser, const QString& target);

}  // namespace platform
