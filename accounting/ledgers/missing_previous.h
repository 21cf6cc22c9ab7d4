#pragma once
#include <QString>

class QWidget;

// The question a month's ledger run asks before it writes anything when the previous period's
// balance file (YSK, YFK) is missing: usually a month whose run was skipped, whose balances
// would otherwise all start again from zero without a word. The text names the file and the
// way back: the opening-balance window `entryItem` appends to exactly that file.

QString MissingPreviousText(const QString& path, const QString& entryItem);

// True for OK: every balance starts from zero, as in a first month. Cancel: nothing is written.
bool ConfirmMissingPrevious(const QString& path, const QString& entryItem, QWidget* parent);
