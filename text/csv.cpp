#include "text/csv.h"

namespace tarvik {

namespace {

// A loop of plain comparisons: find_first_of searches the set for every character.
bool needs_quotes(std::string_view text)
{
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void append_csv_field(std::string& out, std::string_view text)
{
    if (!needs_quotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void append_csv_record(std::string& out, std::span<const std::string> fields, CsvLineEnd end)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out += ',';
        append_csv_field(out, fields[k]);
    }
    out += end == CsvLineEnd::cr_lf ? "\r\n" : "\n";
}

} // namespace tarvik
