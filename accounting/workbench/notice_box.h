#pragma once

#include <QString>

class QWidget;

// A run's failure told the way Ledrin's print-outs and ledgers tell it: title "提示!", the
// exclamation icon, OK only.
void TellNotice(const QString& text, QWidget* parent);
