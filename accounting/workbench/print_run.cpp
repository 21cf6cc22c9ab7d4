/*
 * Swaps the day box's text for 12 during a run and restores it from the caller's saved string.
 */
#include "accounting/workbench/print_run.h"

#include "common/numbers.h"

#include <QLineEdit>

QString ParkDay(const QString& day, QString& saved)
{
    const double value = common::LeadingNumber(day);
    saved = value != 0 ? common::GeneralForm(value) : QStringLiteral("0");
    return QStringLiteral("12");
}

QString UnparkDay(QString& saved)
{
    // Zero stands for no day, so a saved "0" and an empty string both leave the box empty.
    const QString day = saved.isEmpty() || common::LeadingNumber(saved) == 0 ? QString() : saved;
    saved = QStringLiteral("0");
    return day;
}

void BeginPrintRun(QLineEdit* riQi, QString& saved) { riQi->setText(ParkDay(riQi->text(), saved)); }

void EndPrintRun(QLineEdit* riQi, QString& saved) { riQi->setText(UnparkDay(saved)); }
