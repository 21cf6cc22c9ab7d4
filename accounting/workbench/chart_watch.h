#pragma once
#include <QString>
#include <cstdint>

struct LedrinState;

// Keeps the chart of accounts in step with its file while vouchers are typed. The grid asks at
// every key in a code box; the file is read again only when its size or modification time has
// changed, so an account added in the editor or by the add-account window is known at once
// without rereading the chart on every key.
class ChartWatch {
public:
    // Reloads the chart when the file changed since the last load. Returns a message to show
    // (in Chinese) or "": a chart file that has gone missing, or one that cannot be read,
    // is reported once, and the last good table stays in use.
    QString Refresh(LedrinState& state);

    // Reloads now (after the program itself wrote the file); same reporting as Refresh.
    QString Reload(LedrinState& state);

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t modified = 0;  // nanoseconds of the file clock
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    bool loaded_ = false;
    Stamp last_;
    bool missingReported_ = false;
};
