#include "inventory/costing/workbook_output.h"

#include "platform/dialogs.h"
#include "platform/workbook_show.h"

namespace stockel {

void PutLineHeadings(platform::Sheet& sheet)
{
    static const char16_t* const headings[] = {u"序号", u"编号", u"名         称", u"单位",
                                               u"数量", u"单价", u"金额", u"税额"};
    for (int c = 0; c < 8; ++c)
        sheet.cell(1, c + 1).setTyped(QString::fromUtf16(headings[c]));
}

void ShowWorkbookFailure(const QString& error, const QString& what)
{
    platform::MsgBox(error + QLatin1Char('\n') + what, platform::Buttons::Ok, QStringLiteral("错误"));
}

void ShowInSpreadsheet(const QString& path)
{
    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(path);
    if (!shown)
        platform::MsgBox(shown.error, platform::Buttons::Ok, QStringLiteral("提示"));
}

bool SaveAndShow(platform::Workbook& workbook, const QString& path, const QString& notSaved)
{
    const platform::WorkbookStatus saved = workbook.saveAs(path);
    if (!saved.inPlace()) {
        ShowWorkbookFailure(saved.error, notSaved);
        return false;
    }
    if (!saved)  // saved; only its folder's sync failed
        platform::MsgBox(saved.error, platform::Buttons::Ok, QStringLiteral("提示！"));
    ShowInSpreadsheet(path);
    return true;
}

}  // namespace stockel
