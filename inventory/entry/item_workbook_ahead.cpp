#include "inventory/entry/item_workbook_ahead.h"

#include "common/run_ahead.h"
#include "inventory/entry/item_table.h"

#include <QFile>

#include <array>

#include <sys/stat.h>

namespace stockel {
namespace {

// What tells one state of a file from another: a save renames a new file into place (another
// inode), a write in place moves the change time; a missing file is a state of its own.
struct FileState {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileState of(const QByteArray& path)
    {
        FileState s;
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            return s;
        s = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return s;
    }

    bool operator==(const FileState& o) const
    {
        return present == o.present && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The files a read of the item workbook may open: the .xlsx, or the .xls of the same stem in
// its place.
using ItemFiles = std::array<QByteArray, 2>;
using ItemFileStates = std::array<FileState, 2>;

ItemFiles itemFiles()
{
    const QByteArray xlsx = QFile::encodeName(BaoJiaWorkbookPath());
    return {xlsx, xlsx.chopped(1)};
}

ItemFileStates statesOf(const ItemFiles& files) { return {FileState::of(files[0]), FileState::of(files[1])}; }

ItemWorkbookRead readFrom(const QString& path)
{
    ItemWorkbookRead read;
    // Every record, so that items below blank rows or stray values are found: records hold only
    // the cells that hold values, so a stray value far down or right costs little.
    read.status = platform::ReadSheetTable(path, u"sheet1$", read.table);
    return read;
}

}  // namespace

ItemWorkbookRead ReadItemWorkbook() { return readFrom(BaoJiaWorkbookPath()); }

struct ItemWorkbookAhead::Ahead {
    ItemFiles files;
    ItemFileStates seen;  // looked at before the read
    ItemWorkbookRead read;
};

ItemWorkbookAhead::ItemWorkbookAhead()
{
    // The path is made here, on the main thread; the worker has its own copy.
    ahead_ = std::make_unique<Ahead>(Ahead{itemFiles(), {}, {}});
    worker_ = common::RunAhead([ahead = ahead_.get(), path = BaoJiaWorkbookPath()] {
        ahead->seen = statesOf(ahead->files);
        ahead->read = readFrom(path);
    });
}

ItemWorkbookAhead::~ItemWorkbookAhead() { wait(); }

void ItemWorkbookAhead::wait() const
{
    common::WaitIfStarted(worker_);
}

ItemWorkbookRead ItemWorkbookAhead::take()
{
    if (!worker_.valid())
        return ReadItemWorkbook();
    worker_.get();
    if (itemFiles() != ahead_->files || statesOf(ahead_->files) != ahead_->seen)
        return ReadItemWorkbook();
    return std::move(ahead_->read);
}

}  // namespace stockel
