/*
 * Resolves one setting per call and keeps no result itself, the environment overriding the file.
 */
#include "platform/settings.h"

#include "platform/machine_root.h"

#include <QSettings>

namespace platform {

QString Setting(const QString& key)
{
    const QByteArray envName = "QUILLET_" + key.toUpper().toLatin1();
    const QString fromEnvironment = qEnvironmentVariable(envName.constData());
    // A variable set but empty counts as unset, so it cannot blank out the file's value.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QSettings file(MachineRoot() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    return file.value(key).toString();
}

}  // namespace platform
