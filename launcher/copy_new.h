#pragma once
#include <QString>

namespace launcher {

// Copies that never replace: a file already at the target keeps its bytes. The bytes go into a
// temporary file beside the target and are renamed into place only while the target is absent,
// so a failed copy leaves nothing half-written under the target's name.

// Copies one file; false when the source is not a readable file, the target exists or the copy fails.
bool CopyNewFile(const QString& source, const QString& target);

// Copies every file below sourceFolder into targetFolder, creating subfolders as needed. Each
// file is copied on its own; one that exists or fails is skipped and the rest go on.
void CopyNewFiles(const QString& sourceFolder, const QString& targetFolder);

}  // namespace launcher
