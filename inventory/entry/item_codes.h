#pragma once
#include "inventory/entry/stockel_state.h"

#include <QHash>
#include <QString>

namespace stockel {

// The items by the code a detail line names them with: a line belongs to the first item whose
// code is exactly the line's, letter case included (the item table holds each code once). Made
// once per run, so that a month of many lines is matched in time linear in their number.
class ItemCodes {
public:
    explicit ItemCodes(const StockelState& state);
    // The item's row, 1..BaoJiaCount; 0 when no item has the code.
    int itemOf(const QString& code) const { return first_.value(code, 0); }

private:
    QHash<QString, int> first_;
};

}  // namespace stockel
