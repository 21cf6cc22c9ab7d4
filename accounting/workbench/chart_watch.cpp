/*
 * Rereads the chart of accounts when the stamp of its file, size and time together, differs from
 * the one taken after the last load. Refresh takes the new stamp and decides; Reload reads the
 * file and stores its stamp even when the load fails, so an unreadable file is not tried again by
 * Refresh until it changes. Both share missingReported_, which holds back a second message about
 * the same absence.
 */
#include "accounting/workbench/chart_watch.h"

#include "accounting/workbench/code_tables.h"
#include "platform/program_folder.h"

#include <QFile>
#include <filesystem>
#include <system_error>

ChartWatch::Stamp ChartWatch::StampOf(const QString& path)
{
    Stamp s;
    std::error_code ec;
    const std::filesystem::path p(QFile::encodeName(path).toStdString());
    const auto status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return s;
    s.size = std::filesystem::file_size(p, ec);
    if (ec)
        return Stamp();
    const auto time = std::filesystem::last_write_time(p, ec);
    if (ec)
        return Stamp();
    s.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    // Set last, so a stamp counts as existing only when size and time were both read.
    s.exists = true;
    return s;
}

QString ChartWatch::Refresh(LedrinState& state)
{
    const QString path = platform::ProgramPath(kDaiMaFile);
    const Stamp now = StampOf(path);
    if (!now.exists) {
        if (missingReported_)
            return QString();
        missingReported_ = true;
        return QStringLiteral("科目代码文件%1不存在，继续使用已读入的科目表。").arg(path);
    }
    // The file is back, so a later disappearance is reported anew.
    missingReported_ = false;
    if (loaded_ && now == last_)
        return QString();
    return Reload(state);
}

QString ChartWatch::Reload(LedrinState& state)
{
    const QString path = platform::ProgramPath(kDaiMaFile);
    const common::FileStatus status = LoadDaiMa(state);
    // The loader packs the file, which may touch it: remember the file as the load left it.
    last_ = StampOf(path);
    loaded_ = true;
    if (status)
        return QString();
    // The file can vanish between the stamp in Refresh and this load; the shared flag keeps that
    // to one message.
    if (status.notFound) {
        if (missingReported_)
            return QString();
        missingReported_ = true;
    }
    return status.error;
}
