#include "trace/trace_rows.h"

#include "text/csv.h"

#include <algorithm>

namespace tarvik {

void TraceRows::clear()
{
    std::string().swap(chars_);
    std::vector<Cell>().swap(cells_);
    std::vector<std::size_t>().swap(row_ends_);
    first_ = 0;
    dropped_ = 0;
}

void TraceRows::append(std::span<const std::string> row)
{
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (row[column].empty())
            continue;
        chars_ += row[column];
        cells_.push_back({ column, chars_.size() });
    }
    row_ends_.push_back(cells_.size());
    drop_excess();
}

void TraceRows::cut_back(std::uint64_t count)
{
    if (count >= added())
        return;
    if (count <= dropped_) {
        clear();
        dropped_ = count;
        return;
    }
    row_ends_.resize(first_ + static_cast<std::size_t>(count - dropped_));
    cells_.resize(row_ends_.back());
    chars_.resize(text_start(cells_.size()));
}

std::string_view TraceRows::text(std::size_t cell) const
{
    return std::string_view(chars_).substr(text_start(cell), cells_[cell].end - text_start(cell));
}

std::string_view TraceRows::cell(std::size_t row, std::size_t column) const
{
    const std::size_t index = first_ + row;
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(first_cell(index));
    const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(row_ends_[index]);
    const auto found = std::lower_bound(begin, end, column, [](const Cell& cell, std::size_t c) { return cell.column < c; });
    if (found == end || found->column != column)
        return {};
    return text(static_cast<std::size_t>(found - cells_.begin()));
}

void TraceRows::fill(std::size_t row, std::size_t width, std::vector<std::string>& cells) const
{
    cells.resize(width);
    for (std::string& cell : cells)
        cell.clear();
    const std::size_t index = first_ + row;
    for (std::size_t k = first_cell(index); k < row_ends_[index]; ++k)
        if (cells_[k].column < width)
            cells[cells_[k].column] = text(k);
}

// Drops the oldest rows beyond the limits. Once as many rows were dropped as
// are kept, their cells are removed in one move, so that each is moved at
// most once on average.
void TraceRows::drop_excess()
{
    while (size() > max_rows || (size() > 1 && kept_bytes() > max_bytes)) {
        ++first_;
        ++dropped_;
    }
    if (first_ == 0 || first_ < size())
        return;
    const std::size_t gone_cells = first_cell(first_);
    const std::size_t gone_chars = text_start(gone_cells);
    chars_.erase(0, gone_chars);
    cells_.erase(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(gone_cells));
    for (Cell& cell : cells_)
        cell.end -= gone_chars;
    row_ends_.erase(row_ends_.begin(), row_ends_.begin() + static_cast<std::ptrdiff_t>(first_));
    for (std::size_t& end : row_ends_)
        end -= gone_cells;
    first_ = 0;
}

std::string trace_csv(std::span<const std::string> header, const TraceRows& rows, CsvForm form)
{
    const bool spreadsheet = form == CsvForm::spreadsheet;
    const CsvLineEnd end = spreadsheet ? CsvLineEnd::cr_lf : CsvLineEnd::lf;
    const char separator = spreadsheet ? ';' : ',';
    std::string text = spreadsheet ? "\xEF\xBB\xBF" : "";
    append_csv_record(text, header, end, separator);
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows.fill(row, header.size(), cells);
        if (spreadsheet) // what the program printed is no formula there
            for (std::string& cell : cells)
                cell = formula_safe(cell);
        append_csv_record(text, cells, end, separator);
    }
    return text;
}

} // namespace tarvik
