#include "platform/workbook_merge_index.h"

#include "platform/workbook_access.h"

#include <algorithm>

namespace platform {

bool MergeIndex::Rows::meets(int top, int bottom) const
{
    // The spans are apart and in order, so the last one starting at or above the bottom is the
    // only one that can reach down to the top.
    auto it = spans_.upper_bound(bottom);
    if (it == spans_.begin())
        return false;
    return std::prev(it)->second >= top;
}

void MergeIndex::Rows::add(int top, int bottom)
{
    auto it = spans_.upper_bound(top);
    if (it != spans_.begin()) {
        const auto before = std::prev(it);
        if (before->second >= top - 1) {
            top = before->first;
            bottom = std::max(bottom, before->second);
            it = spans_.erase(before);
        }
    }
    while (it != spans_.end() && it->first <= bottom + 1) {
        bottom = std::max(bottom, it->second);
        it = spans_.erase(it);
    }
    spans_.emplace_hint(it, top, bottom);
}

bool MergeIndex::overlaps(const CellRange& area) const
{
    return !nodes_.empty() && overlaps(1, 1, MaxSheetColumns, area);
}

void MergeIndex::add(const CellRange& area)
{
    if (nodes_.empty())
        nodes_.resize(2 * MaxSheetColumns);
    add(1, 1, MaxSheetColumns, area);
}

bool MergeIndex::overlaps(int node, int first, int last, const CellRange& area) const
{
    if (area.right < first || last < area.left)
        return false;
    const Node& n = nodes_[size_t(node)];
    // Inside the area's columns: any area over any of these columns meets it where the rows do.
    if (area.left <= first && last <= area.right)
        return n.any.meets(area.top, area.bottom);
    // Partly inside: an area over all of these columns covers the part inside too.
    if (n.whole.meets(area.top, area.bottom))
        return true;
    const int middle = (first + last) / 2;
    return overlaps(2 * node, first, middle, area) || overlaps(2 * node + 1, middle + 1, last, area);
}

void MergeIndex::add(int node, int first, int last, const CellRange& area)
{
    if (area.right < first || last < area.left)
        return;
    Node& n = nodes_[size_t(node)];
    n.any.add(area.top, area.bottom);
    if (area.left <= first && last <= area.right) {
        n.whole.add(area.top, area.bottom);
        return;
    }
    const int middle = (first + last) / 2;
    add(2 * node, first, middle, area);
    add(2 * node + 1, middle + 1, last, area);
}

std::vector<CellRef> FilledHiddenCells(const Sheet& sheet)
{
    std::vector<const CellRange*> byTop;
    for (const CellRange& m : sheet.merges())
        byTop.push_back(&m);
    std::sort(byTop.begin(), byTop.end(), [](const CellRange* a, const CellRange* b) { return a->top < b->top; });
    // The areas over the row being walked, by their first column: they do not overlap, so a
    // column lies in at most one, the last starting at or left of it.
    std::map<int, const CellRange*> open;
    std::multimap<int, int> closing;  // last row -> first column of the open areas
    std::vector<CellRef> hidden;
    const auto& rows = SheetAccess::rows(sheet);
    auto next = byTop.begin();
    auto row = rows.begin();
    while (row != rows.end()) {
        if (open.empty()) {
            if (next == byTop.end())
                break;
            if (row->first < (*next)->top) {
                row = rows.lower_bound((*next)->top);  // no area over the rows between
                continue;
            }
        }
        const int r = row->first;
        while (!closing.empty() && closing.begin()->first < r) {
            open.erase(closing.begin()->second);
            closing.erase(closing.begin());
        }
        for (; next != byTop.end() && (*next)->top <= r; ++next)
            if ((*next)->bottom >= r) {  // an area over rows without cells only is passed by
                open[(*next)->left] = *next;
                closing.emplace((*next)->bottom, (*next)->left);
            }
        for (const auto& [c, cell] : row->second.cells) {
            if (cell.value.isEmpty() && cell.formula.isEmpty())
                continue;
            auto it = open.upper_bound(c);
            if (it == open.begin())
                continue;
            const CellRange& m = *std::prev(it)->second;
            if (c <= m.right && (r != m.top || c != m.left))
                hidden.push_back(CellRef{r, c});
        }
        ++row;
    }
    return hidden;
}

}  // namespace platform
