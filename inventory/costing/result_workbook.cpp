/*
 * Turns a per-item result table into its workbook, either at once on the calling thread or
 * prepared for a worker from a copy of the rows. Both ways end in the same building function and
 * take their target from the same path function, so layout, choice of rows and file name agree.
 * Item rows count from 1.
 */
#include "inventory/costing/result_workbook.h"

#include "common/numbers.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/detail_line.h"
#include "platform/program_folder.h"
#include "platform/workbook_file_name.h"

namespace stockel {

QString ResultWorkbookPath(const StockelState& state, const QString& name)
{
    return platform::ProgramPath(platform::WorkbookFileName(state.BenQi + QStringLiteral("/结果/") + name));
}

namespace {

platform::Workbook resultWorkbook(int itemCount, const KuCunTable& table)
{
    platform::Workbook workbook = platform::Workbook::Add();
    platform::Sheet& sheet = *workbook.sheet(u"sheet1");
    LayOutLineSheet(sheet);
    PutLineHeadings(sheet);
    // Row 0 holds no item, so a table of 4 rows gives at most 3 items. An empty table gives -1,
    // and the sheet keeps only its headings.
    const int items = qMin(itemCount, static_cast<int>(table.size()) - 1);
    int listed = 0;
    for (int r = 1; r <= items; ++r) {
        const KuCunHang& row = table[static_cast<size_t>(r)];
        if (common::LeadingNumber(row[ShuLiang]) == 0)
            continue;
        // Skipped items leave no gap: if items 1 and 3 have a quantity and item 2 has none, they
        // are numbered 1 and 2 and stand on sheet rows 2 and 3.
        const int at = ++listed + 1;
        sheet.cell(at, 1).setNumber(listed);
        sheet.cell(at, 2).setTyped(row[Daihao] + QLatin1Char(' '));
        sheet.cell(at, 3).setTyped(row[MingCheng]);
        sheet.cell(at, 4).setTyped(row[DanWei]);
        for (int f = ShuLiang; f <= ShuiE; ++f)
            sheet.cell(at, f + 1).setTyped(row[static_cast<size_t>(f)]);
    }
    return workbook;
}

}  // namespace

platform::Workbook ResultWorkbook(const StockelState& state, const KuCunTable& table)
{
    return resultWorkbook(state.BaoJiaCount, table);
}

platform::PreparedWorkbook PrepareResultWorkbook(const StockelState& state, const KuCunTable& table, const QString& name,
                                                 void (*asWritten)(KuCunTable&, int))
{
    // The worker's own rows: those of the items, the only ones the workbook and the writers read.
    const int items = qMax(0, qMin(state.BaoJiaCount, static_cast<int>(table.size()) - 1));
    KuCunTable rows(static_cast<size_t>(items) + 1);
    for (int r = 1; r <= items; ++r)
        rows[static_cast<size_t>(r)] = table[static_cast<size_t>(r)];
    return platform::PreparedWorkbook(
        [rows = std::move(rows), items, asWritten]() mutable {
            // This has to come before the building, which picks its rows by the quantity as it
            // then stands.
            if (asWritten)
                asWritten(rows, items);
            return resultWorkbook(items, rows);
        },
        ResultWorkbookPath(state, name));
}

bool SaveResultWorkbook(const StockelState& state, const KuCunTable& table, const QString& name)
{
    platform::Workbook workbook = ResultWorkbook(state, table);
    return SaveAndShow(workbook, ResultWorkbookPath(state, name));
}

}  // namespace stockel
