/*
 * Builds the empty workbooks that the ledgers are written into: title in row 1, headings in row 2,
 * data from row 3. One layout function does all the formatting, and the three builders only supply
 * sheet names, titles, the first titled column and a column list. The order of that list is the
 * order of the columns from A on, so moving an entry moves the column for whatever fills the
 * sheet.
 */
#include "accounting/ledgers/ledger_templates.h"

#include <initializer_list>

namespace {

using platform::Sheet;

// Text leaves the column's format and alignment as they are, and Centred sets only the alignment.
// WholeNumber centres and shows no decimals; Amount shows 1234.5 as 1,234.50.
enum class Kind { Text, Centred, WholeNumber, Amount };

struct Column {
    const char16_t* heading;  // empty: no heading
    double width;
    Kind kind;
};

// The page all ledger templates share: the columns from A with their widths and formats, the
// title (宋体, the workbook's font) merged across row 1 and the headings in row 2, both from
// column `first` on; A4 landscape, centred, 0.75" margins, one page wide and as many tall as the
// lines need, the two heading rows on every page and the page numbers at the foot; the first
// row to write selected.
void layOut(Sheet& sheet, const QString& title, int first, std::initializer_list<Column> columns)
{
    // Columns count from 1, so the list's length is also the last column: eight entries end at H,
    // whatever `first` is.
    const int last = int(columns.size());
    platform::Range titleRow = sheet.range(platform::CellRange{1, first, 1, last});
    sheet.cell(1, first).setText(title);
    titleRow.merge();
    titleRow.setFontSize(16);
    titleRow.setBold(true);
    titleRow.setHorizontalAlignment(platform::HAlign::Center);
    sheet.rows(1).setRowHeight(24);

    int c = 0;
    for (const Column& column : columns) {
        ++c;
        // A column without a heading still gets its width and format; only its cell in row 2 stays
        // unwritten.
        if (column.heading[0])
            sheet.cell(2, c).setText(QString::fromUtf16(column.heading));
        sheet.columns(c, c).setColumnWidth(column.width);
        if (column.kind == Kind::Amount)
            sheet.columns(c, c).setNumberFormat(QStringLiteral("#,##0.00"));
        if (column.kind == Kind::WholeNumber)
            sheet.columns(c, c).setNumberFormat(QStringLiteral("0"));
        if (column.kind == Kind::Centred || column.kind == Kind::WholeNumber)
            sheet.columns(c, c).setHorizontalAlignment(platform::HAlign::Center);
    }
    platform::Range headings = sheet.range(platform::CellRange{2, first, 2, last});
    headings.setBold(true);
    // Covers the Text and Amount columns too, which got no alignment in the loop.
    headings.setHorizontalAlignment(platform::HAlign::Center);
    headings.setBorder(platform::Edge::Top, platform::LineStyle::Continuous);
    headings.setBorder(platform::Edge::Bottom, platform::LineStyle::Continuous);

    platform::PageSetup& page = sheet.pageSetup();
    page.paperSize = 9;  // A4
    page.orientation = platform::PageOrientation::Landscape;
    // Zoom 0 leaves the scale to the two fit values; fitTall 0 sets no limit on the number of
    // pages downwards.
    page.zoom = 0;
    page.fitWide = 1;
    page.fitTall = 0;
    page.printTitleRows = platform::CellRange::Rows(1, 2);
    page.centerHorizontally = true;
    // In points: 54 / 72 = 0.75 inch.
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 54;
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");
    sheet.range(u"A3").select();
}

}  // namespace

// Title and headings start at column 2, so the narrow column A stays outside the merged title and
// the heading borders, which run from B to H.
platform::Workbook DetailLedgerTemplate()
{
    platform::Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("sheet1"));
    layOut(sheet, QStringLiteral("三栏明细账"), 2,
           {{u"", 2, Kind::Text},
            {u"科目代号", 10, Kind::Text},
            {u"科目名称", 22, Kind::Text},
            {u"日期", 7, Kind::WholeNumber},
            {u"凭证号", 8, Kind::WholeNumber},
            {u"借方", 15, Kind::Amount},
            {u"贷方", 15, Kind::Amount},
            {u"余额", 15, Kind::Amount}});
    return book;
}

// Here `first` is 1, so the merged title and the heading borders take in the narrow column A,
// although it has no heading. Date and voucher number are centred without a number format, unlike
// in the detail ledger.
platform::Workbook CompanyLedgerTemplate(const QString& title)
{
    platform::Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("sheet1"));
    layOut(sheet, title, 1,
           {{u"", 2, Kind::Text},
            {u"公司代号", 10, Kind::Text},
            {u"公司名称", 30, Kind::Text},
            {u"日期", 7, Kind::Centred},
            {u"凭证号", 7, Kind::Centred},
            {u"借方", 15, Kind::Amount},
            {u"贷方", 15, Kind::Amount},
            {u"余额", 15, Kind::Amount}});
    return book;
}

platform::Workbook YearToDateTemplate()
{
    platform::Workbook book;
    // Both sides get the same columns; the side's name serves as the sheet name and begins the
    // title.
    for (const QString& side : {QStringLiteral("应收账款"), QStringLiteral("应付账款")}) {
        Sheet& sheet = book.addSheet(side);
        layOut(sheet, side + QStringLiteral("本年累计"), 1,
               {{u"公司代号", 10, Kind::Text},
                {u"公司名称", 30, Kind::Text},
                {u"年份", 7, Kind::Centred},
                {u"日期", 10, Kind::Centred},
                {u"凭证号码", 9, Kind::Centred},
                {u"借方", 15, Kind::Amount},
                {u"贷方", 15, Kind::Amount},
                {u"余额", 15, Kind::Amount}});
    }
    // The payable sheet was added last; this makes the receivable one, at index 0, the selected
    // sheet.
    book.selectSheet(*book.sheetAt(0));
    return book;
}
