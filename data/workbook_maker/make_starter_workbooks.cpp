// Writes the starter workbooks that ship in the programs' 代码 folders, through the suite's own
// workbook model. Run by hand when a starter changes; the results are committed under data/.
//
//   cmake --build build --target make_starter_workbooks
//   build/data/make_starter_workbooks data
#include "platform/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

// Stockel's item code table: the sheet Sheet1 with its heading row and no item yet. The
// program reads the first four columns by position; the add-item dialog appends below.
bool writeItemTable(const QString& folder)
{
    platform::Workbook workbook;
    platform::Sheet& sheet = workbook.addSheet(QStringLiteral("Sheet1"));
    const QStringList headings{QStringLiteral("编号"), QStringLiteral("代号"), QStringLiteral("名称"),
                               QStringLiteral("单位")};
    for (int c = 0; c < headings.size(); ++c)
        sheet.cell(1, c + 1).setText(headings[c]);
    const platform::WorkbookStatus status = workbook.saveAs(folder + QStringLiteral("/报价.xls"));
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
    return writeItemTable(stockel) ? 0 : 1;
}
