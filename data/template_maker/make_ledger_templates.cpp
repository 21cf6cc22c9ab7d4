// Makes the starter templates that Ledrin's receivable and payable ledgers and their
// year-to-date workbook fill: headings in rows 1 and 2, the amount columns formatted, A4
// landscape, one page wide, with the headings repeated on every page. The runs write from row 3 on. Built with
// the suite (not installed); run by hand when a template changes and commit the results:
//
//   ./build/data/make_ledger_templates data/ledrin/代码
#include "platform/workbook.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

using platform::Sheet;

enum class Kind { Text, Centred, Amount };

struct Column {
    const char16_t* heading;
    double width;
    Kind kind;
};

// Headings, widths and formats of one sheet; row 1 holds the title across the columns.
void layOut(Sheet& sheet, const QString& title, std::initializer_list<Column> columns)
{
    const int last = int(columns.size());
    platform::Range titleRow = sheet.range(platform::CellRange{1, 1, 1, last});
    sheet.cell(1, 1).setText(title);
    titleRow.merge();
    titleRow.setFontSize(16);
    titleRow.setBold(true);
    titleRow.setHorizontalAlignment(platform::HAlign::Center);
    sheet.rows(1).setRowHeight(24);

    int c = 0;
    for (const Column& column : columns) {
        ++c;
        if (column.heading[0])
            sheet.cell(2, c).setText(QString::fromUtf16(column.heading));
        sheet.columns(c, c).setColumnWidth(column.width);
        if (column.kind == Kind::Amount)
            sheet.columns(c, c).setNumberFormat(QStringLiteral("#,##0.00"));
        if (column.kind == Kind::Centred)
            sheet.columns(c, c).setHorizontalAlignment(platform::HAlign::Center);
    }
    platform::Range headings = sheet.range(platform::CellRange{2, 1, 2, last});
    headings.setBold(true);
    headings.setHorizontalAlignment(platform::HAlign::Center);
    headings.setBorder(platform::Edge::Top, platform::LineStyle::Continuous);
    headings.setBorder(platform::Edge::Bottom, platform::LineStyle::Continuous);

    platform::PageSetup& page = sheet.pageSetup();
    page.orientation = platform::PageOrientation::Landscape;
    page.paperSize = 9;  // A4
    page.leftMargin = page.rightMargin = 36;
    page.topMargin = page.bottomMargin = 54;
    page.centerHorizontally = true;
    page.printTitleRows = platform::CellRange::Rows(1, 2);
    page.zoom = 0;  // one page wide, as many tall as the lines need
    page.fitWide = 1;
    page.fitTall = 0;
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");
    sheet.range(u"A3").select();
}

bool save(platform::Workbook& book, const QString& path)
{
    const platform::WorkbookStatus s = book.saveAs(path);
    std::fprintf(s ? stdout : stderr, "%s\n", qUtf8Printable(s ? book.path() : s.error));
    return bool(s);
}

// The month's ledger: column A is left to the bookkeeper, B to H are written by the run.
bool ledger(const QString& path, const QString& title)
{
    platform::Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    layOut(sheet, title,
           {{u"", 2, Kind::Text},
            {u"公司代号", 10, Kind::Text},
            {u"公司名称", 30, Kind::Text},
            {u"日期", 7, Kind::Centred},
            {u"凭证号", 7, Kind::Centred},
            {u"借方", 15, Kind::Amount},
            {u"贷方", 15, Kind::Amount},
            {u"余额", 15, Kind::Amount}});
    return save(book, path);
}

bool yearToDate(const QString& path)
{
    platform::Workbook book;
    for (const QString& side : {QStringLiteral("应收账款"), QStringLiteral("应付账款")}) {
        layOut(book.addSheet(side), side + QStringLiteral("本年累计"),
               {{u"公司代号", 10, Kind::Text},
                {u"公司名称", 30, Kind::Text},
                {u"年份", 7, Kind::Centred},
                {u"日期", 10, Kind::Centred},
                {u"凭证号码", 9, Kind::Centred},
                {u"借方", 15, Kind::Amount},
                {u"贷方", 15, Kind::Amount},
                {u"余额", 15, Kind::Amount}});
    }
    book.selectSheet(*book.sheetAt(0));
    return save(book, path);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_ledger_templates <代码 folder>\n");
        return 2;
    }
    const QString folder = args.at(1) + QLatin1Char('/');
    const bool ok = ledger(folder + QStringLiteral("分类账模板应收款.xls"), QStringLiteral("应收款三栏明细账"))
                    && ledger(folder + QStringLiteral("分类账模板应付款.xls"), QStringLiteral("应付款三栏明细账"))
                    && yearToDate(folder + QStringLiteral("应收应付本年累计模板.xls"));
    return ok ? 0 : 1;
}
