#include "text/csv.h"

namespace tarvik {

namespace {

// A loop of plain comparisons: find_first_of searches the set for every character.
bool needs_quotes(std::string_view text, char separator)
{
    for (const char c : text)
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void append_csv_field(std::string& out, std::string_view text, char separator)
{
    if (!needs_quotes(text, separator)) {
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

void append_csv_record(std::string& out, std::span<const std::string> fields, CsvLineEnd end, char separator)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out += separator;
        append_csv_field(out, fields[k], separator);
    }
    out += end == CsvLineEnd::cr_lf ? "\r\n" : "\n";
}

} // namespace tarvik
