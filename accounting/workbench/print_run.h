#pragma once
#include <QString>

class QLineEdit;

// The day box of the voucher grid is parked at 12 while a print run or an entry window is
// under way, and the day it held is put back afterwards. There is one saved day, so runs do
// not nest: an inner run saves the outer run's 12, and the outer end then empties the box.

// Saves the day box's day (its leading number as decimal text, "0" when none) into `saved`
// and sets the box to "12".
void BeginPrintRun(QLineEdit* riQi, QString& saved);

// Puts the saved day back (empty when none was saved) and sets `saved` to "0".
void EndPrintRun(QLineEdit* riQi, QString& saved);

// The same on the box's text: the text the box then holds.
QString ParkDay(const QString& day, QString& saved);
QString UnparkDay(QString& saved);
