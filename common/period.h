#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace common {

// Period folders are named after calendar months: "2027年1月" (no leading zeros).
QString PeriodName(int year, int month);
QString PeriodName(const QDate& date);

// The calendar month a period name ("2027年4月") stands for, 1 to 12; 0 when it holds none.
int PeriodMonth(const QString& periodName);

// True for a January folder: its records close December, so the year-to-date figures restart.
bool IsJanuaryPeriod(const QString& periodName);

// Current, previous and next month of today's date (common::Clock).
QString SetBenQi();
QString SetShangQi();
QString SetXiaQi();

// The month before today's month, 1 to 12.
int PrevMonth();

// Creates each named folder (a period name, or a folder inside one: "2024年5月/明细") under the
// program folder, in order; missing parents are not made. An existing folder is no failure; any
// other failure ends the work silently (later folders are not attempted). The program folder
// itself is never created.
void CreateMonthFolders(const QString& programFolder, const QStringList& periodNames);

// Period folder path: program folder, separator, period name.
QString PeriodFolder(const QString& programFolder, const QString& periodName);

}  // namespace common
