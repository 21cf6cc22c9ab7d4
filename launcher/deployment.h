#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

namespace launcher {

// Marker values that ask for the deployment on this start.
bool AsksForDeployment(std::int16_t marker);

// Where a Windows system file lives on this machine ("C:\WINDOWS\system32\" + name).
QString SystemFilePath(const char* windowsFolder, const QString& name);

// Creates C:\WINDOWS, its system32 and system, copies all of resFolder into system32 and then
// into system, then the runtime files one by one into their folders. Nothing that exists is
// replaced; every failure is passed over and the next step runs.
void DeployRuntimeFiles(const QString& resFolder);

// The system32 paths of the files to register, in registration order; a file missing from
// system32 is left out.
QStringList FilesToRegister();

// Starts "<regsvr32> <file> /s" for each file, one after another, without waiting for any.
// Registration runs in the regsvr32 process, so the library it loads is the only copy there.
void StartRegistrations(const QString& regsvr32, const QStringList& files);

// What the launcher does before its window: asks the marker and deploys when it says so. A first
// run whose copy of the button library did not reach system32 takes the marker back, so the next
// start tries again. True when the registrations are due.
bool PrepareMachine(const QString& resFolder);

}  // namespace launcher
