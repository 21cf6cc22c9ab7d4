#pragma once
#include "platform/workbook.h"
#include "platform/workbook_table.h"

#include <QString>

#include <future>
#include <memory>

namespace stockel {

// The item workbook's worksheet "sheet1" as one read found it.
struct ItemWorkbookRead {
    platform::WorkbookStatus status;
    platform::SheetTable table;
};

// Reads the item workbook now, on this thread.
ItemWorkbookRead ReadItemWorkbook();

// The item workbook read on a worker from the start on, so that the read of 2000 items overlaps
// the building of the main window. Made on the main thread once the program folder is known;
// the worker gets its own copy of the path and touches nothing else.
class ItemWorkbookAhead {
public:
    ItemWorkbookAhead();
    ~ItemWorkbookAhead();  // waits for the worker
    ItemWorkbookAhead(const ItemWorkbookAhead&) = delete;
    ItemWorkbookAhead& operator=(const ItemWorkbookAhead&) = delete;

    // The read, as the workbook stands now: when the workbook (or the .xls in its place) was
    // changed, replaced, made or removed since the worker looked at it, as undoing a cut-off run
    // at the start may do, it is read again here. Once only.
    ItemWorkbookRead take();

    // Until the worker's read is done.
    void wait() const;

private:
    struct Ahead;
    std::unique_ptr<Ahead> ahead_;  // the worker's alone until it is joined
    std::future<void> worker_;
};

}  // namespace stockel
