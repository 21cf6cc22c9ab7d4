/*
 * Builds the full path of a monthly file under the program folder, then swaps in the spelling of
 * an entry already on disk when only the letter case differs.
 */
#include "inventory/entry/month_files.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace stockel {

QString MonthFilePath(const QString& month, MonthFile file)
{
    const char16_t* name = u"";
    switch (file) {
    case MonthFile::MingXiSYJC: name = u"明细/MingXi.SYJC"; break;
    case MonthFile::MingXiBYGR: name = u"明细/MingXi.BYGR"; break;
    case MonthFile::MingXiBYHY: name = u"明细/MingXi.BYHY"; break;
    case MonthFile::JieGuoSYJC: name = u"结果/JieGuo.SYJC"; break;
    case MonthFile::JieGuoBYGR: name = u"结果/JieGuo.BYGR"; break;
    case MonthFile::JieGuoBYHY: name = u"结果/JieGuo.BYHY"; break;
    case MonthFile::JieGuoBYJC: name = u"结果/JieGuo.BYJC"; break;
    case MonthFile::BNLJ: name = u"BNLJ"; break;
    }
    return MatchLetterCase(platform::ProgramPath(month + QLatin1Char('/') + QString::fromUtf16(name)));
}

QString MatchLetterCase(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    // Only the last part is matched without regard to case; the month folder and 明细 or 结果 must
    // already be spelled as on disk.
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    // Sorted by name, so among several entries differing only in case the first in that order
    // wins. A missing folder lists as empty, and the path then comes back unchanged.
    const QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return path;
}

}  // namespace stockel
