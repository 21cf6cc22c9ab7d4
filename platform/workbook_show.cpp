#include "platform/workbook_show.h"

#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/settings.h"

namespace platform {

WorkbookStatus OpenInSpreadsheet(const QString& path)
{
    const QString program = Setting(QStringLiteral("spreadsheet"));
    if (!program.isEmpty()) {
        if (!Processes::Start(program, {path}))
            return WorkbookStatus::Failure(
                QStringLiteral("电子表格程序“%1”不能启动，工作簿已保存为“%2”").arg(program, path));
        return {};
    }
    if (!OpenWithDesktop(path))
        return WorkbookStatus::Failure(
            QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“%1”").arg(path));
    return {};
}

}  // namespace platform
