/*
 * Picks an editor for a text file and starts it through Processes::Start. OpenInEditor takes the
 * command from the "editor" setting and asks EditorProgram only when that setting is blank, so a
 * configured command that does not start is reported, not replaced by notepad. Either failure
 * shows a message box and returns false.
 */
#include "platform/editor.h"

#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {
namespace {

QString executableIn(const QString& folder)
{
    // QDir takes an empty path as the current directory, so without this test a notepad lying
    // there would be found.
    if (folder.isEmpty())
        return QString();
    const QFileInfo candidate(QDir(folder).filePath(QStringLiteral("notepad")));
    if (candidate.isFile() && candidate.isExecutable())
        return candidate.absoluteFilePath();
    return QString();
}

QString parentOf(const QString& folder)
{
    QDir dir(folder);
    return dir.cdUp() ? dir.absolutePath() : QString();
}

}  // namespace

QString EditorProgram()
{
    QStringList folders;
    for (const QString& base : {ProgramFolder(), QCoreApplication::applicationDirPath()}) {
        if (base.isEmpty())
            continue;
        // At the root the parent is empty, and executableIn passes over it.
        folders << base << parentOf(base);
    }
    for (const QString& folder : folders) {
        const QString found = executableIn(folder);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool OpenInEditor(const QString& path)
{
    QString program;
    QStringList arguments;
    const QString chosen = Setting(QStringLiteral("editor")).trimmed();
    if (!chosen.isEmpty()) {
        // Split by quoting rules only; no shell ever sees the command or the path.
        arguments = QProcess::splitCommand(chosen);
        // The setting "myedit -n" gives the program myedit and leaves -n in arguments, ahead of
        // the path added below.
        if (!arguments.isEmpty())
            program = arguments.takeFirst();
    } else {
        program = EditorProgram();
    }
    if (program.isEmpty()) {
        MsgBox(QStringLiteral("找不到文本编辑器 notepad，无法打开文件：\n%1").arg(QDir::toNativeSeparators(path)),
               Buttons::Ok, QStringLiteral("错误"), Icon::Critical);
        return false;
    }
    arguments << path;
    if (!Processes::Start(program, arguments)) {
        MsgBox(QStringLiteral("无法启动文本编辑器“%1”，文件没有打开：\n%2").arg(program, QDir::toNativeSeparators(path)),
               Buttons::Ok, QStringLiteral("错误"), Icon::Critical);
        return false;
    }
    return true;
}

}  // namespace platform
