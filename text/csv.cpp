/*
 * Writes CSV records to the end of a string, quoting a field only when its content calls for it.
 * append_csv_record puts the separators between fields and the line end after them. formula_safe
 * is a separate step that neither append function takes, so a caller who wants it applies it to a
 * cell first.
 */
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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips digits; false when there were none.
bool skip_digits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at > start;
}

// A signed decimal number, with a point or a comma and an exponent allowed.
bool is_number(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const bool whole = skip_digits(text, at);
    bool fraction = false;
    // The point is stepped over before digits are counted. "5," passes because of its whole part
    // and ",5" because of its fraction, but "," alone does not.
    if (at < text.size() && (text[at] == '.' || text[at] == ','))
        fraction = skip_digits(text, ++at);
    if (!whole && !fraction)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!skip_digits(text, at))
            return false;
    }
    // Anything left over makes it no number: "-5+2" stops at the second sign, so formula_safe puts
    // a ' before it.
    return at == text.size();
}

bool starts_formula(std::string_view text)
{
    constexpr std::string_view starts = "=+-@\t\r";
    return !text.empty() && starts.find(text.front()) != std::string_view::npos;
}

} // namespace

std::string formula_safe(std::string_view text)
{
    // "-5" stays as it is, while "=1+1" becomes "'=1+1".
    if (starts_formula(text) && !is_number(text))
        return "'" + std::string(text);
    return std::string(text);
}

void append_csv_field(std::string& out, std::string_view text, char separator)
{
    if (!needs_quotes(text, separator)) {
        out += text;
        return;
    }
    // The field a"b is written as "a""b".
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
    // An empty field still gets its separator, and a record without fields is only a line end.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out += separator;
        append_csv_field(out, fields[k], separator);
    }
    out += end == CsvLineEnd::cr_lf ? "\r\n" : "\n";
}

} // namespace tarvik
