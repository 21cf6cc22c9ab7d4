/*
 * Copies runtime files into the mapped Windows folders when the start marker asks for it, and
 * starts the registration of those found there. PrepareMachine decides and copies; FilesToRegister
 * then lists what is in system32, and StartRegistrations takes such a list. Copy results are
 * ignored along the way, so later steps look at the disk instead.
 */
#include "launcher/deployment.h"

#include "launcher/copy_new.h"
#include "launcher/first_marker.h"
#include "launcher/runtime_files.h"
#include "platform/machine_root.h"
#include "platform/processes.h"

#include <QDir>
#include <QFileInfo>

namespace launcher {

bool AsksForDeployment(std::int16_t marker) { return marker == 0 || marker == 5 || marker == 10; }

QString SystemFilePath(const char* windowsFolder, const QString& name)
{
    return platform::MapWindowsPath(QString::fromLatin1(windowsFolder) + name);
}

void DeployRuntimeFiles(const QString& resFolder)
{
    const QString windows = platform::MapWindowsPath(QString::fromLatin1(WindowsFolder));
    const QString system32 = platform::MapWindowsPath(QString::fromLatin1(System32Folder));
    const QString system = platform::MapWindowsPath(QString::fromLatin1(SystemFolder));
    // The drive itself is part of the machine, so the path up to it is made too.
    for (const QString& folder : {windows, system32, system})
        QDir().mkpath(folder);

    CopyNewFiles(resFolder, system32);
    CopyNewFiles(resFolder, system);
    // A file the copies above already placed is left as it is; this pass adds only what a file's
    // own target folder still lacks.
    for (const RuntimeCopy& copy : RuntimeCopies()) {
        const QString name = QString::fromLatin1(copy.file);
        CopyNewFile(resFolder + QLatin1Char('/') + name, SystemFilePath(copy.targetFolder, name));
    }
}

QStringList FilesToRegister()
{
    QStringList files;
    for (const char* file : RegistrationOrder()) {
        const QString path = SystemFilePath(System32Folder, QString::fromLatin1(file));
        if (QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

void StartRegistrations(const QString& regsvr32, const QStringList& files)
{
    for (const QString& file : files)
        platform::Processes::Start(regsvr32, {file, QStringLiteral("/s")});
}

bool PrepareMachine(const QString& resFolder)
{
    const MarkerReading marker = First();
    if (!AsksForDeployment(marker.number))
        return false;
    DeployRuntimeFiles(resFolder);
    // Only the run that created the marker takes it back; a later run that deploys leaves it
    // alone. The result is true either way, so registration still goes ahead for the files that
    // arrived.
    if (marker.created && !QFileInfo(SystemFilePath(System32Folder, QString::fromLatin1(ButtonLibraryFile))).isFile())
        ForgetMarker();
    return true;
}

}  // namespace launcher
