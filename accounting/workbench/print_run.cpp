#include "accounting/workbench/print_run.h"

#include "common/numbers.h"

#include <QLineEdit>

void BeginPrintRun(QLineEdit* riQi, QString& saved)
{
    const double day = common::LeadingNumber(riQi->text());
    saved = day != 0 ? common::GeneralForm(day) : QStringLiteral("0");
    riQi->setText(QStringLiteral("12"));
}

void EndPrintRun(QLineEdit* riQi, QString& saved)
{
    if (saved.isEmpty() || common::LeadingNumber(saved) == 0)
        riQi->setText(QString());
    else
        riQi->setText(saved);
    saved = QStringLiteral("0");
}
