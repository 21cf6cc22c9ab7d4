#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace stockel {

// A table of rows, every row there from the start: a row reads empty until it is written and
// keeps what was written from one use to the next. The rows take their memory when the table is
// first used, not when it is made, so that a start that uses no table does not pay for the
// state's ten tables of 2001 rows (megabytes, touched page by page) before the main window shows.
// Once taken, the rows stay where they are: a reference to a row stays good until the table is
// made longer (growTo), which a reader of a file longer than the table does.
template <typename Row>
class RowTable {
public:
    RowTable() = default;
    explicit RowTable(std::size_t rows) : size_(rows) {}

    std::size_t size() const { return size_; }

    Row& operator[](std::size_t row) { return rows()[row]; }
    const Row& operator[](std::size_t row) const { return rows()[row]; }

    // At least `rows` rows: the rows there keep their texts, the new ones read empty. The length
    // at least doubles each time it grows, so a reader that grows its table row by row copies
    // each row a bounded number of times.
    void growTo(std::size_t rows)
    {
        if (rows <= size_)
            return;
        rows_.reserve(std::max(rows, 2 * size_));
        this->rows().resize(rows);
        size_ = rows;
    }

    // `count` rows, each a copy of `row`.
    void assign(std::size_t count, const Row& row)
    {
        rows_.assign(count, row);
        size_ = count;
    }

    bool operator==(const RowTable& other) const { return size_ == other.size_ && rows() == other.rows(); }

private:
    std::vector<Row>& rows() const
    {
        if (rows_.size() != size_)
            rows_.resize(size_);
        return rows_;
    }

    std::size_t size_ = 0;
    mutable std::vector<Row> rows_;  // empty until the table is first used, then size_ rows
};

}  // namespace stockel
