#include "text/csv.h"

namespace tarvik {

void append_csv_field(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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
