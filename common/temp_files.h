#pragma once
#include <QByteArray>
#include <QString>

namespace common {

// The hidden temporary files of rewrites (WriteFileAtomic's ".<name>.XXXXXX", the workbook
// writer's ".~workbook-*.tmp"). A program killed during a rewrite leaves its temporary behind;
// the next rewrite in that folder removes it, and never the temporary of a program writing
// now: a writer holds a lock (flock) on its temporary from just after making it until it is
// renamed or removed, and the system drops the lock of a program that ended, however it ended.

// The writer's hold on its temporary file; released when it goes out of scope (after the
// rename, the lock is on the renamed file and goes with it). A file that cannot be opened is
// not held, which only makes the sweep wait for its age.
class TempHold {
public:
    TempHold() = default;
    explicit TempHold(const QString& path);
    ~TempHold();
    TempHold(TempHold&& other) noexcept;
    TempHold& operator=(TempHold&& other) noexcept;
    TempHold(const TempHold&) = delete;
    TempHold& operator=(const TempHold&) = delete;

private:
    void release();
    int fd_ = -1;
};

// The names of one writer's temporaries: a fixed head, a fixed number of the characters the
// writer draws at random, a fixed tail. Matched on the names' bytes as the folder lists them:
// every rewrite sweeps its folder first, so no pattern is compiled for it.
class TempNames {
public:
    enum class Drawn {
        LettersAndDigits,  // A-Z, a-z, 0-9 (mkstemp)
        LowerHex,          // 0-9, a-f
    };
    TempNames(const QString& head, int drawn, Drawn from, const QString& tail);
    bool Matches(const char* name, size_t length) const;

private:
    QByteArray head_;
    QByteArray tail_;
    int drawn_;
    Drawn from_;
};

// Removes the files of `folder` whose whole names match `names` that no program holds and that
// nothing has changed for kStaleTempAge seconds: the age covers the moment between making a
// temporary and holding it, and writers that do not hold theirs. Quiet: a file that cannot be
// looked at or removed stays. Returns how many were removed.
constexpr int kStaleTempAge = 600;
int RemoveStaleTemporaries(const QString& folder, const TempNames& names);

// The names of WriteFileAtomic's temporaries of `path`: ".<name>." and six letters or digits.
TempNames AtomicTempNames(const QString& path);

}  // namespace common
