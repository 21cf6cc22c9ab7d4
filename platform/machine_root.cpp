/*
 * Maps Windows paths to places under one directory. MapWindowsPath cuts the path into parts,
 * resolves them as text without looking at the disk, and puts what MachineRoot returns in front;
 * the environment is read again on each call.
 */
#include "platform/machine_root.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString MachineRoot()
{
    // A variable set to nothing counts as not set, so the default below applies.
    const QString env = qEnvironmentVariable("QUILLET_MACHINE_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share/Quillet/machine");
}

QString MapWindowsPath(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString drive;
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) {
        drive = p.left(1).toUpper();
        p = p.mid(2);
    }
    // ".." stops at the top of the drive, as on Windows (C:\..\x is C:\x): the result never
    // leaves the machine root.
    QStringList kept;
    // For c:\a\..\b.txt the drive is C and only b.txt is kept, which gives C/b.txt under the root.
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    QString root = MachineRoot();
    if (!drive.isEmpty())
        root += QLatin1Char('/') + drive;
    return QDir::cleanPath(kept.isEmpty() ? root : root + QLatin1Char('/') + kept.join(QLatin1Char('/')));
}

}  // namespace platform
