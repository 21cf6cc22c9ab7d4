#pragma once
#include "common/whole_run.h"

#include <QString>
#include <QStringList>

class QWidget;

// At a program's start (and before a run that settles its own first): the runs that a kill or a
// power cut stopped half way are settled (common::SettleCutOffRuns), and each is told in a box
// titled "提示": which run, what is restored, what to do next.
void SettleAndTellCutOffRuns(const QString& programFolder, const QString& currentMonth, QWidget* parent,
                             const common::RunJudge& judge = {}, const QStringList& keys = {});
