/*
 * Resolves paths against one process-wide base folder: the override when it is not empty,
 * otherwise the executable's directory.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    if (folder.isEmpty())
        f.clear();
    overrideFolder() = f;
}

QString ProgramPath(const QString& relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading separators go, so "\data\a.txt" becomes "data/a.txt" and joins with a single slash;
    // ".." parts are kept as written.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return ProgramFolder() + QLatin1Char('/') + rel;
}

QString OwnExecutable() { return QCoreApplication::applicationFilePath(); }

}  // namespace platform
