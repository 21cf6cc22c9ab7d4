// Writes the starter workbooks that ship in the programs' 代码 folders, through the suite's own
// workbook model. Run by hand when a starter changes; the results are committed under data/.
//
//   cmake --build build --target make_starter_workbooks
//   build/data/make_starter_workbooks data
#include "inventory/costing/inventory_table.h"
#include "inventory/entry/item_table.h"
#include "platform/workbook.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

bool write(platform::Workbook workbook, const QString& path)
{
    const platform::WorkbookStatus status = workbook.saveAs(path);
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
    QDir().mkpath(stockel);
    // Stockel's item code table without items, and the template of its monthly inventory table.
    const bool items = write(stockel::EmptyItemWorkbook(), stockel + QStringLiteral("/报价.xls"));
    const bool inventory = write(stockel::KuCunBiaoTemplate(), stockel + QStringLiteral("/库存表模板.xls"));
    return items && inventory ? 0 : 1;
}
