#include "launcher/copy_new.h"

#include "common/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {
namespace {

bool PathTaken(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;  // a dangling link counts too
}

// Renames only while the target is absent; where the file system cannot do that in one step,
// a hard link (which also refuses an existing name) stands in.
bool RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    ::unlink(src.constData());
    return true;
}

}  // namespace

bool CopyNewFile(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    if (!from.isFile() || PathTaken(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo to(target);
    QTemporaryFile out(to.absolutePath() + QStringLiteral("/.") + to.fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError || !out.flush() || common::io::SyncFile(out.handle()) != 0)
        return false;
    out.setPermissions(from.permissions());
    out.close();
    if (!RenameNoReplace(out.fileName(), target))
        return false;  // the temporary file goes with `out`
    common::io::SyncFolder(to.absolutePath());
    return true;
}

void CopyNewFiles(const QString& sourceFolder, const QString& targetFolder)
{
    const QFileInfoList entries = QDir(sourceFolder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = targetFolder + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue;  // a link may lead back up the tree
            QDir().mkdir(target);
            CopyNewFiles(entry.filePath(), target);
        } else {
            CopyNewFile(entry.filePath(), target);
        }
    }
}

}  // namespace launcher
