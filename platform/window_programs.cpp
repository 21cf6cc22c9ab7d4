/*
 * Picks a graphical program for a file or address and builds its command line, without starting
 * it. For each type in turn, WindowProgramFor asks xdg-mime for the default entry, locates the
 * entry's file, parses it and expands its Exec line into words. A step that yields nothing usable
 * moves on to the next type, so failures show only as an empty result at the end. The xdg-mime
 * query blocks the calling thread.
 */
#include "platform/window_programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

// The desktop entry's file: in the user's applications, then the system's, the id's dashes
// standing also for subfolders ("kde4-konqueror.desktop" in kde4/).
QString desktopEntryFile(const QString& id)
{
    // The user's folder comes first, so a user's entry hides a system one with the same id.
    QStringList dataFolders{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    const QString systemFolders = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    dataFolders << systemFolders.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList names{id};
    // Replaces one dash at a time: "a-b-c.desktop" also gives "a/b-c.desktop" and "a-b/c.desktop".
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1))
        names << QString(id).replace(dash, 1, QLatin1Char('/'));
    for (const QString& folder : dataFolders)
        for (const QString& name : names)
            if (const QString file = folder + QStringLiteral("/applications/") + name; QFileInfo(file).isFile())
                return file;
    // An empty path cannot be opened, so WindowProgramFor passes over the type.
    return {};
}

// The desktop's default program for a type, as the id of its desktop entry.
QString defaultFor(const QString& type)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // Also false when xdg-mime could not be started. The wait after kill lets the process end
    // before the QProcess is destroyed.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // The id becomes part of a path under applications/, so one with a slash is refused, as is
    // output that names no entry.
    return id.endsWith(QLatin1String(".desktop")) && !id.contains(QLatin1Char('/')) ? id : QString();
}

// A program with a slash is tested as a path, a bare name is looked up in PATH. Folders usually
// carry the executable bit too, so they are excluded.
bool runs(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isExecutable() && !QFileInfo(program).isDir();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace

// Keys must match exactly, so translated ones such as "Name[de]" and commented-out lines are
// passed over. When a key is repeated, the last one counts.
DesktopEntry ReadDesktopEntry(const QByteArray& text)
{
    DesktopEntry entry;
    bool inEntry = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Other groups, such as "[Desktop Action new-window]", may have an Exec of their own
            // that would overwrite the main one.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // Splits at the first "=", so "Exec=env A=b prog" keeps "env A=b prog" whole.
        const qsizetype equals = line.indexOf('=');
        if (!inEntry || equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        if (key == "Exec")
            entry.exec = value;
        else if (key == "Terminal")
            entry.terminal = value == QLatin1String("true");
        else if (key == "Categories")
            entry.categories = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return entry;
}

// Walks the line once, character by character. For example, viewer "my file" %U becomes three
// words: viewer, my file and the target.
QStringList DesktopEntryCommand(const QString& exec, const QString& target)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    bool placed = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                // Inside quotes a backslash takes the next character as it is, so an escaped quote
                // does not end the quoted part.
                word += exec.at(++i);
            } else {
                word += c;
            }
            // Field codes are not looked for inside quotes; a percent sign there stays plain text.
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            if (code == QLatin1Char('%')) {
                word += code;
            } else if (QStringLiteral("fFuU").contains(code)) {
                // The target joins the current word: --url=%u becomes one argument, and spaces in
                // the target do not split it.
                word += target;
                placed = true;
            }  // the other codes (icon, name, entry file) give nothing here
        } else {
            word += c;
        }
    }
    if (quoted)
        return {};
    if (inWord && !word.isEmpty())
        words << word;
    // A word made up only of a dropped code, such as %i, or of empty quotes is empty by now and
    // must not reach the program as an argument.
    words.removeAll(QString());
    if (words.isEmpty())
        return {};
    if (!placed)
        words << target;
    return words;
}

// The order of types is the order of preference; the first one with a usable program ends the
// search.
QStringList WindowProgramFor(const QStringList& types, bool browser, const QString& target)
{
    for (const QString& type : types) {
        const QString id = defaultFor(type);
        if (id.isEmpty())
            continue;
        QFile file(desktopEntryFile(id));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const DesktopEntry entry = ReadDesktopEntry(file.readAll());
        if (entry.terminal || (browser && !entry.categories.contains(QLatin1String("WebBrowser"))))
            continue;
        const QStringList command = DesktopEntryCommand(entry.exec, target);
        // An entry can outlive its program, so the command must also be found on this machine.
        if (!command.isEmpty() && runs(command.first()))
            return command;
    }
    // Debian's choice among the installed graphical browsers.
    if (browser && runs(QStringLiteral("x-www-browser")))
        return {QStringLiteral("x-www-browser"), target};
    return {};
}

}  // namespace platform
