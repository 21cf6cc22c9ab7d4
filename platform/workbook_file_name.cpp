#include "platform/workbook_file_name.h"

#include <QFileInfo>

namespace platform {

QString WorkbookFileName(const QString& name)
{
    if (name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return name;
    if (name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return name.chopped(4) + QStringLiteral(".xlsx");
    return name + QStringLiteral(".xlsx");
}

QString LegacyWorkbookFile(const QString& xlsxPath)
{
    if (!xlsxPath.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) || QFileInfo::exists(xlsxPath))
        return QString();
    const QString legacy = xlsxPath.chopped(1);
    return QFileInfo(legacy).isFile() ? legacy : QString();
}

}  // namespace platform
