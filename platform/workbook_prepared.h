#pragma once
#include "platform/workbook.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <future>

namespace platform {

// A workbook saved in two steps, so that building it and packing its file overlap the caller's
// other work: a worker thread runs `build` and makes the file's bytes; place() then writes them
// under the name, on the caller's thread and at the point of its own order of writes. The
// worker does plain work only: `build` owns what it reads (captured by value) and touches no
// window. The worker is always waited for, at place() or when this goes out of scope.
class PreparedWorkbook {
public:
    PreparedWorkbook(std::function<Workbook()> build, const QString& name);
    ~PreparedWorkbook();
    PreparedWorkbook(PreparedWorkbook&&) noexcept = default;
    PreparedWorkbook& operator=(PreparedWorkbook&&) = delete;
    PreparedWorkbook(const PreparedWorkbook&) = delete;
    PreparedWorkbook& operator=(const PreparedWorkbook&) = delete;

    // The path the workbook goes to (WorkbookFileName of the name).
    const QString& path() const { return path_; }
    // Waits for the worker, then writes the file once; the status is that of Workbook::saveAs
    // with the same messages (a workbook that cannot be built is not written).
    WorkbookStatus place();

private:
    struct Bytes {
        WorkbookStatus status;
        QByteArray archive;
    };
    QString path_;
    std::future<Bytes> bytes_;
};

}  // namespace platform
