/*
 * Settles the interrupted runs first, then shows the returned texts one box each, in their order;
 * an empty list shows nothing.
 */
#include "forms/cut_off_runs.h"

#include "platform/dialogs.h"

void SettleAndTellCutOffRuns(const QString& programFolder, const QString& currentMonth, QWidget* parent,
                             const common::RunJudge& judge, const QStringList& keys)
{
    for (const QString& text : common::SettleCutOffRuns(programFolder, currentMonth, judge, keys))
        platform::MsgBox(text, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::None, parent);
}
