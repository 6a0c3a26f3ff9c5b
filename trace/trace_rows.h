#pragma once

#include "text/bounded_lines.h"
#include "text/csv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// How many rows a window keeps, and how many bytes of them (their cells' text
// and a few bytes per cell that say where it stands).
inline constexpr LineLimits trace_row_limits { 100'000, 64u << 20 };

// The rows of a trace table as a window keeps them while a run is stepped:
// the newest ones, in a BoundedLines, each row one line holding only its
// cells with text. Rows are counted from the last clear, the dropped ones
// included, so that row k is the k-th step's.
class TraceRows {
public:
    explicit TraceRows(LineLimits limits = trace_row_limits) : rows_(limits) { }

    // Empties the table and gives its memory back.
    void clear() { rows_.clear(); }
    void append(std::span<const std::string> row);
    // Keeps the first `count` of the rows added since the last clear.
    void cut_back(std::uint64_t count) { rows_.cut_back(count); }
    // Counts the rows of the steps before step `step` (1 for the first) as
    // dropped, where they were not added: a table keeps no row older than a
    // newer row it dropped.
    void skip_to(std::uint64_t step) { rows_.skip(step - 1 - std::min(step - 1, rows_.added())); }
    // The most rows the table keeps.
    std::size_t most_kept() const { return rows_.limits().lines; }

    // The kept rows, oldest first.
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    std::uint64_t dropped() const { return rows_.dropped(); }
    std::uint64_t added() const { return rows_.added(); }

    // A cell of a kept row; empty where the row has no text.
    std::string_view cell(std::size_t row, std::size_t column) const;
    // A kept row with its `width` cells.
    void fill(std::size_t row, std::size_t width, std::vector<std::string>& cells) const;

private:
    BoundedLines rows_;
    std::string encoded_; // the row being appended
};

// The table as `tarvik trace` writes it: the header, then the kept rows, as
// CSV with LF line ends; or in the spreadsheet's form. A column `left_out`
// is not written.
std::string trace_csv(std::span<const std::string> header, const TraceRows& rows, CsvForm form = CsvForm::plain,
                      std::optional<std::size_t> left_out = std::nullopt);

} // namespace tarvik
