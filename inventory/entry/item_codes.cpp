/*
 * Indexes the item table by code.
 */
#include "inventory/entry/item_codes.h"

namespace stockel {

ItemCodes::ItemCodes(const StockelState& state)
{
    first_.reserve(state.BaoJiaCount);
    // Backwards, since insert replaces: a repeated code keeps its lowest row.
    for (int r = state.BaoJiaCount; r >= 1; --r)
        first_.insert(state.BaoJiaRows[static_cast<size_t>(r)].Daihao, r);
}

}  // namespace stockel
