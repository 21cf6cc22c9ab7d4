#include "common/period.h"

#include "common/clock.h"

#include <QDir>
#include <QFileInfo>

namespace common {

QString PeriodName(int year, int month)
{
    return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

QString PeriodName(const QDate& date) { return PeriodName(date.year(), date.month()); }

QString SetBenQi() { return PeriodName(Clock::today()); }

QString SetShangQi()
{
    const QDate d = Clock::today();
    return d.month() == 1 ? PeriodName(d.year() - 1, 12) : PeriodName(d.year(), d.month() - 1);
}

QString SetXiaQi()
{
    const QDate d = Clock::today();
    return d.month() == 12 ? PeriodName(d.year() + 1, 1) : PeriodName(d.year(), d.month() + 1);
}

int PrevMonth()
{
    const int m = Clock::today().month();
    return m == 1 ? 12 : m - 1;
}

QString PeriodFolder(const QString& programFolder, const QString& periodName)
{
    return programFolder + QLatin1Char('/') + periodName;
}

void CreateMonthFolders(const QString& programFolder, const QStringList& periodNames)
{
    if (!QFileInfo(programFolder).isDir())
        return;
    QDir base(programFolder);
    for (const QString& name : periodNames) {
        if (QFileInfo(base.filePath(name)).isDir())
            continue;
        if (!base.mkdir(name))
            return;
    }
}

}  // namespace common
