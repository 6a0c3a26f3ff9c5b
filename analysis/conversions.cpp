/*
 * Converts text to integers, floats, truth values and typed literals, and formats numbers back
 * into text. Each parser must use up its whole input and reports failure as an empty optional, so
 * callers can try one reading after another. read_literal does just that, and depends on
 * parse_float accepting whatever parse_int accepts. No state is kept between calls.
 */
#include "analysis/conversions.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tarvik {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_blanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int32_t> parse_int(std::string_view text)
{
    text = trim_blanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Checked after each digit, the 64-bit total cannot overflow however long the text is. The
    // limit is one above the largest int32 so that "-2147483648" gets through; the same magnitude
    // without a minus is refused after the loop.
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!is_digit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> parse_float(std::string_view text, char separator)
{
    text = trim_blanks(text);
    // Rewrite into the locale-free form that fast_float reads.
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0;
    // The sign stays out of the rewritten text, since fast_float does not accept a leading plus,
    // and is applied to the result at the end.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int digits = 0;
    bool seen_separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            ++digits;
            normal += c;
        } else if (c == separator && !seen_separator) {
            seen_separator = true;
            normal += '.';
        } else {
            // Stops at the first character that cannot belong to the mantissa, a second separator
            // included. With '.', "1.2.3" stops before the second point, and the leftover ".3"
            // makes the conversion fail below.
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        int exponent_digits = 0;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            ++exponent_digits;
            normal += text[i];
        }
        // An exponent mark needs digits after it: "2e" and "2e+" are refused, not read as 2.
        if (exponent_digits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    // The nearest double: too small to represent is zero, too large does not
    // convert.
    double value = 0.0;
    const auto [end, error] = fast_float::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error != std::errc() || end != normal.data() + normal.size() || std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<bool> parse_bool(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

Literal read_literal(std::string_view token, char separator)
{
    Literal literal;
    // The order decides the type: "12" gets number 12.0 and is then narrowed to int, while
    // "3000000000" and "1e3" fail parse_int and stay float. A token that fails both tests keeps
    // type_none.
    if (const auto truth = parse_bool(token)) {
        literal.type = type_bool;
        literal.truth = *truth;
    } else if (const auto number = parse_float(token, separator)) {
        literal.number = *number;
        if (const auto whole = parse_int(token)) {
            literal.type = type_int;
            literal.int_value = *whole;
        } else {
            literal.type = type_float;
        }
    }
    return literal;
}

std::string format_int(std::int32_t value)
{
    // The longest result, "-2147483648", takes 11 characters, so the conversion always fits.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string format_float(double value, char separator)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // Negative zero compares equal too, so it prints without a minus.
    if (value == 0.0)
        return "0";

    // d.dddddddddddddde±x, correctly rounded from the exact binary value (the
    // C libraries of both builds round exactly, ties to even). Only the
    // digits, the sign and the exponent are read: the locale's decimal point
    // does not matter.
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e_at = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e_at))
        if (is_digit(c))
            digits += c;
    int exponent = 0;
    // from_chars rejects a plus sign, so "e+05" is read from the 0, while "e-05" is read from its
    // minus.
    std::from_chars(text.data() + e_at + (text[e_at + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // The exponent is taken after rounding, so 999999999999999.9 arrives as 1 with exponent 15 and
    // prints as "1E15".
    if (exponent >= -5 && exponent < 15) {
        // 0.0012 has digits "12" and exponent -3, so two zeros go between the separator and the
        // digits.
        if (exponent < 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t integer_len = static_cast<std::size_t>(exponent) + 1;
            // 1500 has digits "15" and exponent 3: four integer places, two of them padded with
            // zeros. 12.5 has digits "125" and two integer places, so it is split after the "12".
            if (digits.size() <= integer_len) {
                out += digits;
                out.append(integer_len - digits.size(), '0');
            } else {
                out += digits.substr(0, integer_len);
                out += separator;
                out += digits.substr(integer_len);
            }
        }
    } else {
        out += digits.front();
        if (digits.size() > 1) {
            out += separator;
            out += digits.substr(1);
        }
        out += 'E';
        out += format_int(exponent);
    }
    return out;
}

} // namespace tarvik
