// Writes the starter workbooks that ship in the programs' 代码 folders, through the suite's own
// workbook model. Run by hand when a starter changes; the results are committed under data/.
//
//   cmake --build build --target make_starter_workbooks
//   build/data/make_starter_workbooks data
#include "accounting/ledgers/detail_ledger_run.h"
#include "accounting/ledgers/ledger_templates.h"
#include "accounting/statements/statement_template.h"
#include "inventory/costing/inventory_table.h"
#include "inventory/entry/item_table.h"
#include "platform/workbook.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

bool save(platform::Workbook book, const QString& path)
{
    const platform::WorkbookStatus status = book.saveAs(path);
    if (!status)
        std::fprintf(stderr, "%s\n", qUtf8Printable(status.error));
    return bool(status);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_starter_workbooks <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString stockel = data.filePath(QStringLiteral("stockel/代码"));
    const QString ledrin = data.filePath(QStringLiteral("ledrin/代码"));
    QDir().mkpath(stockel);
    QDir().mkpath(ledrin);
    bool ok = save(stockel::EmptyItemWorkbook(), stockel + QStringLiteral("/报价.xls"));  // without items
    ok &= save(stockel::KuCunBiaoTemplate(), stockel + QStringLiteral("/库存表模板.xls"));
    ok &= save(DetailLedgerTemplate(), ledrin + QLatin1Char('/') + DetailLedgerTemplateName());
    ok &= save(CompanyLedgerTemplate(QStringLiteral("应收款三栏明细账")), ledrin + QStringLiteral("/分类账模板应收款.xls"));
    ok &= save(CompanyLedgerTemplate(QStringLiteral("应付款三栏明细账")), ledrin + QStringLiteral("/分类账模板应付款.xls"));
    ok &= save(YearToDateTemplate(), ledrin + QStringLiteral("/应收应付本年累计模板.xls"));
    ok &= save(StatementTemplate(), ledrin + QStringLiteral("/会计报表模板.xls"));
    return ok ? 0 : 1;
}
