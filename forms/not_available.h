#pragma once
#include <QString>

// The message for a menu item or button whose run is not built yet: it says so and runs nothing,
// so nothing ever produces a partial file or workbook.
QString NotAvailableText(const QString& caption);
