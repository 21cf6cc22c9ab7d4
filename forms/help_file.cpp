/*
 * Finds the suite's root from the running program's folder, lists the help files expected there
 * and opens the first one that a program can show. OpenSuiteHelp collects the reason for a failure
 * in one text and shows it only after no candidate has opened.
 */
#include "forms/help_file.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

QString SuiteRootFor(const QString& programFolder, const QString& installFolder)
{
    // An empty name would be found at every position, so it is refused before the search.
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
        // For D:\MyQuillet\Quillet\Ledrin and the name Quillet, the hit at 5 follows a y and is
        // passed over; the hit at 13 stands between separators and gives D:\MyQuillet\.
        const bool startsFolder = p > 0 && (programFolder.at(p - 1) == QLatin1Char('/') || programFolder.at(p - 1) == QLatin1Char('\\'));
        const bool endsFolder = end == programFolder.size() || programFolder.at(end) == QLatin1Char('/') ||
                                programFolder.at(end) == QLatin1Char('\\');
        if (startsFolder && endsFolder)
            return programFolder.left(p);
        from = p + 1;
    }
}

QStringList SuiteHelpFiles(const QString& root)
{
    // The names are appended directly, so root must end with its separator, as SuiteRootFor
    // returns it.
    return {root + QStringLiteral("Quillet.chm"), root + QStringLiteral("help/index.html")};
}

void OpenSuiteHelp(const QString& installFolder, QWidget* parent)
{
    const QString folder = platform::ProgramFolder();
    const QString root = SuiteRootFor(folder, installFolder);
    QString why;
    if (root.isEmpty()) {
        why = QStringLiteral("找不到帮助：程序文件夹\n%1\n不在名为“%2”的文件夹里。")
                  .arg(QDir::toNativeSeparators(folder), installFolder);
    } else {
        const QStringList candidates = SuiteHelpFiles(root);
        QStringList present;
        for (const QString& candidate : candidates)
            if (QFileInfo(candidate).isFile())
                present << candidate;
        // Both paths are named here, since neither file exists and the loop below has nothing to
        // try.
        if (present.isEmpty()) {
            QStringList shown;
            for (const QString& candidate : candidates)
                shown << QDir::toNativeSeparators(candidate);
            why = QStringLiteral("找不到帮助文件，查找过：\n") + shown.join(QLatin1Char('\n'));
        }
        // A brought help file needs a viewer of its own; without one the suite's pages serve.
        // Only a program with a window shows either: never a terminal.
        for (const QString& help : present) {
            const bool pages = help.endsWith(QLatin1String(".html"));
            const platform::WatchedStart shown =
                pages ? platform::OpenInBrowser(help)
                      : platform::OpenInViewer(help, {QStringLiteral("application/vnd.ms-htmlhelp"), QStringLiteral("application/x-chm")});
            if (shown.ok)
                return;
            // A later failure replaces the earlier text, so when both files fail the message
            // speaks of the pages, which any browser can open.
            why = pages ? QStringLiteral("没有能打开帮助文件的程序，请用浏览器打开：\n") + QDir::toNativeSeparators(help)
                        : QStringLiteral("没有能打开帮助文件的程序：\n") + QDir::toNativeSeparators(help);
            why += QLatin1Char('\n') + shown.why;
        }
    }
    if (!why.isEmpty())
        platform::MsgBox(why, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Information, parent);
}
