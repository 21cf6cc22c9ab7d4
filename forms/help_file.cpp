#include "forms/help_file.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

QString SuiteRootFor(const QString& programFolder, const QString& installFolder)
{
    if (installFolder.isEmpty())
        return QString();
    qsizetype from = 0;
    while (true) {
        const qsizetype p = programFolder.indexOf(installFolder, from, Qt::CaseSensitive);
        if (p < 0)
            return QString();
        // The name must be a whole folder name: a separator before it, and a separator or the
        // end after it. Otherwise the root would be a made-up path.
        const qsizetype end = p + installFolder.size();
        const bool startsFolder = p > 0 && (programFolder.at(p - 1) == QLatin1Char('/') || programFolder.at(p - 1) == QLatin1Char('\\'));
        const bool endsFolder = end == programFolder.size() || programFolder.at(end) == QLatin1Char('/') ||
                                programFolder.at(end) == QLatin1Char('\\');
        if (startsFolder && endsFolder)
            return programFolder.left(p);
        from = p + 1;
    }
}

QString HelpFileFor(const QString& programFolder, const QString& installFolder)
{
    const QString root = SuiteRootFor(programFolder, installFolder);
    return root.isEmpty() ? QString() : root + QStringLiteral("Quillet.chm");
}

void OpenSuiteHelp(const QString& installFolder, QWidget* parent)
{
    const QString folder = platform::ProgramFolder();
    const QString help = HelpFileFor(folder, installFolder);
    QString missing;
    if (help.isEmpty())
        missing = QStringLiteral("找不到帮助文件 Quillet.chm：程序文件夹\n%1\n不在名为“%2”的文件夹里。")
                      .arg(QDir::toNativeSeparators(folder), installFolder);
    else if (!QFileInfo(help).isFile())
        missing = QStringLiteral("找不到帮助文件：\n%1").arg(QDir::toNativeSeparators(help));
    if (!missing.isEmpty()) {
        platform::MsgBox(missing, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Information, parent);
        return;
    }
    platform::OpenWithDesktop(help);
}
