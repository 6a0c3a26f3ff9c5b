/*
 * Keeps trace rows in a compact byte form and writes them out as CSV. append() packs the cells
 * that have text into one string for the bounded store, and cell() and fill() decode it again
 * through for_each_cell(). Both readers stop early because append() stores columns in rising
 * order. trace_csv() takes the kept rows through fill() one by one, reusing a single vector of
 * cells.
 */
#include "trace/trace_rows.h"

#include "text/csv.h"

namespace tarvik {
namespace {

// A row is stored as its cells with text, in the order of their columns, each
// as its column and its length (7 bits a byte, the last byte below 128), then
// its text.
void put_number(std::string& out, std::size_t value)
{
    // The low 7 bits go first: 300 gives 0xAC (44 with the top bit set), then 2.
    for (; value >= 0x80; value >>= 7)
        out += static_cast<char>(0x80 | (value & 0x7f));
    out += static_cast<char>(value);
}

// Reads what put_number() wrote and moves `in` past it: 0xAC, 2 gives 44 + (2 << 7) = 300. `in`
// must hold a whole number, as the end of the view is not checked.
std::size_t take_number(std::string_view& in)
{
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        value |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if (byte < 0x80)
            return value;
    }
}

// Calls `visit(column, text)` for each cell of a stored row, until it returns false.
template <typename Visit>
void for_each_cell(std::string_view row, Visit visit)
{
    while (!row.empty()) {
        const std::size_t column = take_number(row);
        const std::size_t length = take_number(row);
        if (!visit(column, row.substr(0, length)))
            return;
        row.remove_prefix(length);
    }
}

} // namespace

void TraceRows::append(std::span<const std::string> row)
{
    encoded_.clear();
    // The row "1", "", "x" becomes column 0, length 1, "1", column 2, length 1, "x": six bytes. A
    // row without text is still appended, as an empty line, so the row count stays in step.
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (row[column].empty())
            continue;
        put_number(encoded_, column);
        put_number(encoded_, row[column].size());
        encoded_ += row[column];
    }
    rows_.append(encoded_);
}

std::string_view TraceRows::cell(std::size_t row, std::size_t column) const
{
    std::string_view found;
    for_each_cell(rows_.line(row), [&](std::size_t c, std::string_view text) {
        if (c == column)
            found = text;
        // Once a column at or past the wanted one is seen, no later cell can match.
        return c < column;
    });
    return found;
}

void TraceRows::fill(std::size_t row, std::size_t width, std::vector<std::string>& cells) const
{
    cells.resize(width);
    // All cells are emptied first, since the stored row names only those with text and `cells` may
    // hold an earlier row.
    for (std::string& cell : cells)
        cell.clear();
    for_each_cell(rows_.line(row), [&](std::size_t column, std::string_view text) {
        if (column < width)
            cells[column] = text;
        return column < width;
    });
}

std::string trace_csv(std::span<const std::string> header, const TraceRows& rows, CsvForm form,
                      std::optional<std::size_t> left_out)
{
    const bool spreadsheet = form == CsvForm::spreadsheet;
    const CsvLineEnd end = spreadsheet ? CsvLineEnd::cr_lf : CsvLineEnd::lf;
    const char separator = spreadsheet ? ';' : ',';
    std::string text = spreadsheet ? "\xEF\xBB\xBF" : "";
    std::vector<std::string> cells(header.begin(), header.end());
    const auto leave_out = [&] {
        // Erasing shifts the later cells left, so this runs after fill(), which places cells by
        // their full column numbers and restores the width for each row. An index past the end
        // leaves out nothing.
        if (left_out && *left_out < cells.size())
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(*left_out));
    };
    leave_out();
    append_csv_record(text, cells, end, separator);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows.fill(row, header.size(), cells);
        leave_out();
        if (spreadsheet) // what the program printed is no formula there
            for (std::string& cell : cells)
                cell = formula_safe(cell);
        append_csv_record(text, cells, end, separator);
    }
    return text;
}

} // namespace tarvik
