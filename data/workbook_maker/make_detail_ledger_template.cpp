// Writes Ledrin's starter template of the monthly detail ledger, 代码/分类账模板明细账, through
// the suite's own workbook model. Run by hand when the starter changes; the result is committed
// under data/ledrin/代码.
//
//   cmake --build build --target make_detail_ledger_template
//   build/data/make_detail_ledger_template data
//
// The ledger run keeps rows 1 and 2 and writes from row 3 down: B code, C name, D date (month
// and day as 305), E voucher number, F debit, G credit, H balance.
#include "accounting/ledgers/detail_ledger_run.h"
#include "platform/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

bool writeDetailLedgerTemplate(const QString& folder)
{
    platform::Workbook book;
    platform::Sheet& sheet = book.addSheet(QStringLiteral("sheet1"));

    const double widths[] = {2, 10, 22, 7, 8, 15, 15, 15};  // A to H
    for (int c = 0; c < 8; ++c)
        sheet.columns(c + 1, c + 1).setColumnWidth(widths[c]);
    // Amounts with separators and cents; dates and voucher numbers as whole numbers.
    sheet.columns(6, 8).setNumberFormat(QStringLiteral("#,##0.00"));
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
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");

    const platform::WorkbookStatus status =
        book.saveAs(folder + QLatin1Char('/') + DetailLedgerTemplateName(), platform::SaveFormat::Text);
    if (!status)
        std::fprintf(stderr, "%s\n", qUtf8Printable(status.error));
    return bool(status);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_detail_ledger_template <data folder>\n");
        return 2;
    }
    const QString codes = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("ledrin/代码"));
    QDir().mkpath(codes);
    return writeDetailLedgerTemplate(codes) ? 0 : 1;
}
