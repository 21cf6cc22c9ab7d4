/*
 * Turns dates into month folder names, reads the month back out of a name, and makes the folders;
 * the current period and its neighbours come afresh from the clock at each call.
 */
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

int PeriodMonth(const QString& periodName)
{
    const qsizetype year = periodName.indexOf(QStringLiteral("年"));
    const qsizetype month = periodName.indexOf(QStringLiteral("月"));
    // In "2027年4月" the two marks stand at 4 and 6, so the one character from 5 gives 4. "年月" has
    // nothing between its marks and gives 0.
    if (year < 0 || month <= year + 1)
        return 0;
    bool ok = false;
    const int m = periodName.mid(year + 1, month - year - 1).toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

bool IsJanuaryPeriod(const QString& periodName) { return PeriodMonth(periodName) == 1; }

QString SetBenQi() { return PeriodName(Clock::today()); }

QString SetShangQi()
{
    const QDate d = Clock::today();
    // January steps back into December of the year before.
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
        // mkdir also fails on a folder that is already there, which would end the work at the
        // first existing one.
        if (QFileInfo(base.filePath(name)).isDir())
            continue;
        if (!base.mkdir(name))
            return;
    }
}

}  // namespace common
