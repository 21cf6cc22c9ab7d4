#include "platform/workbook_prepared.h"

#include "common/run_ahead.h"

#include "platform/workbook_file_name.h"
#include "platform/workbook_xlsx.h"

#include <utility>

namespace platform {

PreparedWorkbook::PreparedWorkbook(std::function<Workbook()> build, const QString& name)
    : path_(WorkbookFileName(name))
{
    bytes_ = common::RunAhead([build = std::move(build), path = path_]() mutable {
        // What build holds (its copy of the rows) and the workbook are let go here, on the
        // worker: left in the task, they would be freed by the thread that takes the bytes.
        const std::function<Workbook()> owned = std::exchange(build, nullptr);
        Bytes b;
        {
            const Workbook workbook = owned();
            b.status = XlsxWorkbookBytes(workbook, path, b.archive);
        }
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
