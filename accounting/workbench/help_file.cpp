#include "accounting/workbench/help_file.h"

QString LedrinInstallFolderName() { return QStringLiteral("手工帐Ledrin"); }

QString SuiteRootFor(const QString& programFolder)
{
    const QString name = LedrinInstallFolderName();
    qsizetype from = 0;
    while (true) {
        const qsizetype p = programFolder.indexOf(name, from, Qt::CaseSensitive);
        if (p < 0)
            return QString();
        // The name must be a whole folder name: a separator before it, and a separator or the
        // end after it. Otherwise the root would be a made-up path.
        const qsizetype end = p + name.size();
        const bool startsFolder = p > 0 && (programFolder.at(p - 1) == QLatin1Char('/') || programFolder.at(p - 1) == QLatin1Char('\\'));
        const bool endsFolder = end == programFolder.size() || programFolder.at(end) == QLatin1Char('/') ||
                                programFolder.at(end) == QLatin1Char('\\');
        if (startsFolder && endsFolder)
            return programFolder.left(p);
        from = p + 1;
    }
}

QString HelpFileFor(const QString& programFolder)
{
    const QString root = SuiteRootFor(programFolder);
    return root.isEmpty() ? QString() : root + QStringLiteral("Quillet.chm");
}
