#pragma once

#include "analysis/symbol_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Conversions between numbers and text shared by the checker and the
// interpreter. Independent of the C locale: the decimal separator is passed in.
namespace tarvik {

// Optional blanks, an optional sign, decimal digits, optional blanks; 32-bit range.
std::optional<std::int32_t> parse_int(std::string_view text);

// Optional blanks, an optional sign, digits with at most one separator (at least
// one digit in all), an optional exponent, optional blanks. The nearest double.
std::optional<double> parse_float(std::string_view text, char separator);

// "true" and "false" only.
std::optional<bool> parse_bool(std::string_view text);

std::string format_int(std::int32_t value);

// General format with 15 significant digits: plain notation for decimal
// exponents -5..14, otherwise d.dddE[-]x; trailing zeros dropped.
std::string format_float(double value, char separator);

// A literal, converted once. Its type is int when it reads as a 32-bit integer,
// float when it reads only as a number, bool for "true" and "false", and
// type_none for a token that is no literal.
struct Literal {
    TypeCode type { type_none };
    std::int32_t int_value { 0 }; // int
    double number { 0.0 };        // int and float: parse_float's value
    bool truth { false };         // bool
};

Literal read_literal(std::string_view token, char separator);

// The digit test the checker and interpreter use to tell names from numbers.
inline bool starts_with_letter(std::string_view token)
{
    if (token.empty())
        return false;
    const char c = token.front();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace tarvik
