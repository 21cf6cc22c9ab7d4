/*
 * Builds the empty ledger page in memory and returns it as a workbook, leaving the saving to the
 * caller. The layout has to agree with the code that fills it: the sheet is looked up by the name
 * "sheet1", data rows start at row 3, and columns B to H are addressed by number.
 */
#include "accounting/ledgers/detail_ledger_template.h"

#include <QStringList>

platform::Workbook DetailLedgerTemplate()
{
    platform::Workbook book;
    platform::Sheet& sheet = book.addSheet(QStringLiteral("sheet1"));

    const double widths[] = {2, 10, 22, 7, 8, 15, 15, 15};  // A to H
    // Sheet columns count from 1 and the array from 0, so widths[0], which is 2, makes column A a
    // narrow margin.
    for (int c = 0; c < 8; ++c)
        sheet.columns(c + 1, c + 1).setColumnWidth(widths[c]);
    // Amounts with separators and cents; dates and voucher numbers as whole numbers.
    sheet.columns(6, 8).setNumberFormat(QStringLiteral("#,##0.00"));
    // Set for whole columns, so the format also covers the ledger rows written later, however many
    // there are.
    sheet.columns(4, 5).setNumberFormat(QStringLiteral("0"));
    sheet.columns(4, 5).setHorizontalAlignment(platform::HAlign::Center);

    platform::Range title = sheet.range(u"B1:H1");
    title.merge();
    title.setValue(platform::CellValue::Text(QStringLiteral("三栏明细账")));
    title.setFontName(QStringLiteral("黑体"));
    title.setFontSize(16);
    title.setBold(true);
    title.setHorizontalAlignment(platform::HAlign::Center);
    sheet.rows(1).setRowHeight(27);

    const QStringList headings{QStringLiteral("科目代号"), QStringLiteral("科目名称"), QStringLiteral("日期"),
                               QStringLiteral("凭证号"),   QStringLiteral("借方"),     QStringLiteral("贷方"),
                               QStringLiteral("余额")};
    // Heading 0 goes to column 2 (B) and heading 6 to column 8 (H).
    for (int c = 0; c < headings.size(); ++c)
        sheet.cell(2, c + 2).setText(headings[c]);
    platform::Range head = sheet.range(u"B2:H2");
    head.setBold(true);
    head.setHorizontalAlignment(platform::HAlign::Center);
    head.setBorder(platform::Edge::Top, platform::LineStyle::Continuous);
    head.setBorder(platform::Edge::Bottom, platform::LineStyle::Continuous);

    // Seven columns of a ledger page: landscape, the headings on every page.
    platform::PageSetup& page = sheet.pageSetup();
    page.orientation = platform::PageOrientation::Landscape;
    page.printTitleRows = platform::CellRange::Rows(1, 2);
    page.centerHorizontally = true;
    page.leftMargin = page.rightMargin = 36;
    // &P and &N are the spreadsheet's own footer codes for the page number and the page count.
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");

    return book;
}
