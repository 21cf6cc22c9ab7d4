#pragma once
// What the tests of runs cut off share: the calls a run is cut off at, as the rows of a data
// table; the nth of them failing, and the test program started again as the program that is
// killed there.
#include "common/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QStringList>
#include <QTest>
#include <utility>
#include <vector>

namespace cutoff {

using common::faults::Op;

// Rows "<item>, <call>" with the columns item (its index in `items`) and op: every call for
// failures; for kills the write, the rename and the folder sync, since a kill at a file's sync
// or close leaves what a kill at its write leaves (the temporary file).
inline void AddCallRows(const std::vector<std::pair<int, const char*>>& items, bool kills)
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("op");
    for (const auto& [item, name] : items)
        for (const auto& [call, op] : {std::pair{"write", Op::Write}, {"file sync", Op::Sync}, {"close", Op::Close},
                                       {"rename", Op::Rename}, {"folder sync", Op::SyncFolder}})
            if (!kills || op == Op::Write || op == Op::Rename || op == Op::SyncFolder)
                QTest::addRow("%s, %s", name, call) << item << int(op);
}

// The nth call of op fails while a run runs: a full disk for writes and renames, an I/O error
// for syncs and closes.
class FailingCall {
public:
    FailingCall(int op, int nth)
    {
        common::faults::FailNth(static_cast<Op>(op), nth,
                                op == int(Op::Write) || op == int(Op::Rename) ? ENOSPC : EIO);
    }
    ~FailingCall() { common::faults::Reset(); }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
    // After the run: false when it never reached the nth call (a walk over nth ends there). The
    // plan is cleared, so what follows runs unharmed.
    bool Reached()
    {
        const bool reached = !common::faults::Pending();
        common::faults::Reset();
        return reached;
    }
};

// Temporary folders on a memory file system where there is room: a walk makes hundreds of runs,
// each syncing its files, and there a sync costs nothing; the failures are injected, not met.
// Called first in main, so that the killed copies inherit it.
inline void UseMemoryTemporaries()
{
    const QStorageInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isValid() && !shm.isReadOnly() && shm.bytesAvailable() > (qint64(256) << 20)
        && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

// This test program started again with `args`, as the program that a test kills; its exit
// status, -1 when it did not end within a minute.
inline int RunSelf(const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

}  // namespace cutoff
