#include "inventory/costing/file_viewers.h"

#include "inventory/entry/item_table.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/editor.h"
#include "platform/workbook_show.h"

#include <QDir>

namespace stockel {

bool CKSYJC(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiSYJC)); }

bool CKBYGR(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiBYGR)); }

bool CKBYHY(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiBYHY)); }

bool SCBA()
{
    const QString path = BaoJiaWorkbookPath();
    if (platform::OpenInSpreadsheet(path))
        return true;
    platform::MsgBox(QStringLiteral("不能打开工作簿“%1”。\n请检查电子表格程序的设置（spreadsheet 或 QUILLET_SPREADSHEET）。")
                         .arg(QDir::toNativeSeparators(path)),
                     platform::Buttons::Ok, QStringLiteral("提示！"));
    return false;
}

}  // namespace stockel
