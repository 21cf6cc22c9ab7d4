#pragma once
#include "platform/workbook.h"

#include <map>
#include <vector>

namespace platform {

// The cells a sheet's merged areas cover, for the file readers: an area that overlaps one taken
// before is found in time that does not grow with the areas taken (a file may hold hundreds of
// thousands of them). Areas are those of the model's sheet.
class MergeIndex {
public:
    bool overlaps(const CellRange& area) const;
    void add(const CellRange& area);

private:
    // Row intervals, first -> last, joined where they touch.
    class Rows {
    public:
        bool meets(int top, int bottom) const;
        void add(int top, int bottom);

    private:
        std::map<int, int> spans_;
    };
    // A tree over the columns: each node's span of columns halves its parent's. "whole" holds
    // the rows of areas that cover the node's columns entirely (and not its parent's), "any"
    // the rows of areas that cover any column of them.
    struct Node {
        Rows whole;
        Rows any;
    };
    bool overlaps(int node, int first, int last, const CellRange& area) const;
    void add(int node, int first, int last, const CellRange& area);

    std::vector<Node> nodes_;  // made with the first area: most sheets have none
};

// The cells of the sheet's merged areas that the areas hide (all but each area's first) and that
// hold a value or a formula, in row and column order. The areas must not overlap. Time follows
// the cells stored and the number of areas, not the areas' size: an area over the whole sheet
// with three cells in it costs three cells.
std::vector<CellRef> FilledHiddenCells(const Sheet& sheet);

}  // namespace platform
