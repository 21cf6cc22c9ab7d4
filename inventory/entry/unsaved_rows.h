#pragma once
#include <QString>

namespace stockel {

// The question before a step that would drop the entry grid's rows not yet saved (a restart, another
// entry mode, the opening-stock switch unticked): "输入表格里还有没有存盘的行。" and what OK and
// Cancel do, `goOn` ("重新启动Stockel") and `stay` ("不重新启动"), then `more` when given. True
// for OK: the step goes on and the rows are dropped. False for Cancel: the rows stay in the grid,
// to be saved with Ctrl+P.
bool DropUnsavedRows(const QString& goOn, const QString& stay, const QString& more = QString());

}  // namespace stockel
