#pragma once

#include "text/csv.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The rows of a trace table as a window keeps them while a run is stepped:
// only the cells that hold text, back to back in one buffer. The newest rows
// are kept, at most max_rows and no more than max_bytes of text unless the
// last row alone is longer; older rows are dropped and counted. Rows are
// counted from the last clear, the dropped ones included, so that row k is
// the k-th step's.
class TraceRows {
public:
    static constexpr std::size_t max_rows = 100'000;
    static constexpr std::size_t max_bytes = 64 * 1024 * 1024;

    // Empties the table and gives its memory back.
    void clear();
    void append(std::span<const std::string> row);
    // Keeps the first `count` of the rows added since the last clear.
    void cut_back(std::uint64_t count);

    // The kept rows, oldest first.
    std::size_t size() const { return row_ends_.size() - first_; }
    bool empty() const { return size() == 0; }
    std::uint64_t dropped() const { return dropped_; }
    std::uint64_t added() const { return dropped_ + size(); }

    // A cell of a kept row; empty where the row has no text.
    std::string_view cell(std::size_t row, std::size_t column) const;
    // A kept row with its `width` cells.
    void fill(std::size_t row, std::size_t width, std::vector<std::string>& cells) const;

private:
    struct Cell {
        std::size_t column;
        std::size_t end; // where its text ends in chars_
    };

    std::size_t first_cell(std::size_t index) const { return index == 0 ? 0 : row_ends_[index - 1]; }
    std::size_t text_start(std::size_t cell) const { return cell == 0 ? 0 : cells_[cell - 1].end; }
    std::string_view text(std::size_t cell) const;
    std::size_t kept_bytes() const { return chars_.size() - text_start(first_cell(first_)); }
    void drop_excess();

    std::string chars_;                 // the cells' texts back to back
    std::vector<Cell> cells_;           // the cells that hold text, row by row, by column
    std::vector<std::size_t> row_ends_; // per row: where its cells end in cells_
    std::size_t first_ { 0 };           // the oldest kept row; those before it wait to be compacted away
    std::uint64_t dropped_ { 0 };
};

// The table as `tarvik trace` writes it: the header, then the kept rows, as
// CSV with LF line ends; or in the spreadsheet's form.
std::string trace_csv(std::span<const std::string> header, const TraceRows& rows, CsvForm form = CsvForm::plain);

} // namespace tarvik
