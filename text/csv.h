#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// CSV as RFC 4180 writes it: fields joined by the separator (a comma, or the
// semicolon a spreadsheet with Polish settings expects), a field quoted, with
// its quotes doubled, when it holds the separator, a quote, a CR or an LF. The
// bytes are written as they are (UTF-8 in, UTF-8 out, no byte-order mark).
enum class CsvLineEnd : std::uint8_t { lf, cr_lf };

// A whole table's form: plain (commas, LF), or for a spreadsheet with Polish
// settings (semicolons, a UTF-8 byte-order mark, CR LF, no cell taken for a
// formula: see formula_safe).
enum class CsvForm : std::uint8_t { plain, spreadsheet };

void append_csv_field(std::string& out, std::string_view text, char separator = ',');

// One record: the fields, then the line end.
void append_csv_record(std::string& out, std::span<const std::string> fields, CsvLineEnd end, char separator = ',');

// A cell a spreadsheet will not take for a formula: one that begins with =,
// +, -, @, a tab or a CR gets a leading ' unless it is a number (such as -5
// or +2,5), which stays as it is.
std::string formula_safe(std::string_view text);

} // namespace tarvik
