#include "platform/machine_root.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString MachineRoot()
{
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
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    QString root = MachineRoot();
    if (!drive.isEmpty())
        root += QLatin1Char('/') + drive;
    return QDir::cleanPath(root + QLatin1Char('/') + p);
}

}  // namespace platform
