/*
 * Builds a workbook and packs its bytes on a worker thread, then writes those bytes to the path on
 * the thread that calls place().
 */
#include "platform/workbook_prepared.h"

#include "common/run_ahead.h"

#include "platform/workbook_file_name.h"
#include "platform/workbook_xlsx.h"

#include <utility>

namespace platform {

PreparedWorkbook::PreparedWorkbook(std::function<Workbook()> build, const QString& name)
    : path_(WorkbookFileName(name))
{
    // The path is copied because this object may be moved while the worker runs.
    bytes_ = common::RunAhead([build = std::move(build), path = path_]() {
        Bytes b;
        const Workbook workbook = build();
        b.status = XlsxWorkbookBytes(workbook, path, b.archive);
        return b;
    });
}

PreparedWorkbook::~PreparedWorkbook()
{
    common::WaitIfStarted(bytes_);
}

WorkbookStatus PreparedWorkbook::place()
{
    Bytes b = bytes_.get();
    if (!b.status)
        return b.status;
    return PlaceXlsxWorkbook(path_, b.archive);
}

}  // namespace platform
