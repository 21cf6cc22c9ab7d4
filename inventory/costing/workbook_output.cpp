/*
 * Gives sheets of inventory lines their headings and look, then saves and opens their workbooks,
 * telling the user of failures. Both SaveWorkbook overloads hand their status to toldSaved, which
 * alone decides whether a save counts; the SaveAndShow overloads build on them and open the file
 * only after a save that does.
 */
#include "inventory/costing/workbook_output.h"

#include "platform/dialogs.h"
#include "platform/workbook_show.h"

namespace stockel {

void PutLineHeadings(platform::Sheet& sheet)
{
    static const char16_t* const headings[] = {u"序号", u"编号", u"名         称", u"单位",
                                               u"数量", u"单价", u"金额", u"税额"};
    // Sheet columns count from 1 and the array from 0: headings[0] goes to column 1 (A),
    // headings[7] to column 8 (H).
    for (int c = 0; c < 8; ++c)
        sheet.cell(1, c + 1).setTyped(QString::fromUtf16(headings[c]));
}

void LayOutLineSheet(platform::Sheet& sheet)
{
    // A 序号, B 编号, C 名称, D 单位, E 数量, F 单价, G 金额, H 税额, I 凭证号.
    static const double widths[] = {6, 20, 28, 10, 12, 16, 16, 14, 10};
    for (int c = 0; c < 9; ++c)
        sheet.columns(c + 1, c + 1).setColumnWidth(widths[c]);
    sheet.columns(6, 6).setNumberFormat(UnitPriceFormat);
    sheet.columns(7, 8).setNumberFormat(QStringLiteral("#,##0.00"));
    platform::Range headings = sheet.range(u"A1:I1");
    headings.setBold(true);
    headings.setHorizontalAlignment(platform::HAlign::Center);

    platform::PageSetup& page = sheet.pageSetup();
    page.orientation = platform::PageOrientation::Landscape;
    page.paperSize = 9;  // A4
    // The scale comes from the page counts, not from a zoom: 1 page wide, while 0 for the height
    // sets no limit.
    page.zoom = 0;
    page.fitWide = 1;
    page.fitTall = 0;
    page.printTitleRows = platform::CellRange::Rows(1, 1);
    page.centerHorizontally = true;
    page.leftMargin = page.rightMargin = 36;
    page.topMargin = page.bottomMargin = 54;
    // In a spreadsheet footer &P prints the page number and &N the number of pages.
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");
}

void ShowWorkbookFailure(const QString& error, const QString& what)
{
    platform::MsgBox(error + QLatin1Char('\n') + what, platform::Buttons::Ok, QStringLiteral("错误"));
}

bool ShowInSpreadsheet(const QString& path)
{
    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(path);
    if (!shown)
        platform::MsgBox(shown.error, platform::Buttons::Ok, QStringLiteral("提示"));
    return shown.ok;
}

namespace {

// Tells apart three outcomes: not in place is an error and returns false; in place with a failed
// status is told but returns true; full success is silent.
bool toldSaved(const platform::WorkbookStatus& saved, const QString& notSaved)
{
    if (!saved.inPlace()) {
        ShowWorkbookFailure(saved.error, notSaved);
        return false;
    }
    if (!saved)  // saved; only its folder's sync failed
        platform::MsgBox(saved.error, platform::Buttons::Ok, QStringLiteral("提示！"));
    return true;
}

}  // namespace

bool SaveWorkbook(platform::Workbook& workbook, const QString& path, const QString& notSaved)
{
    return toldSaved(workbook.saveAs(path), notSaved);
}

bool SaveWorkbook(platform::PreparedWorkbook& workbook, const QString& notSaved)
{
    return toldSaved(workbook.place(), notSaved);
}

bool SaveAndShow(platform::Workbook& workbook, const QString& path, const QString& notSaved)
{
    if (!SaveWorkbook(workbook, path, notSaved))
        return false;
    // The result is dropped on purpose: the file is already saved, and ShowInSpreadsheet has told
    // the user if it could not be opened.
    ShowInSpreadsheet(path);
    return true;
}

bool SaveAndShow(platform::PreparedWorkbook& workbook, const QString& notSaved)
{
    if (!SaveWorkbook(workbook, notSaved))
        return false;
    ShowInSpreadsheet(workbook.path());
    return true;
}

}  // namespace stockel
