#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvik {

// A positive number given as an option's value; false when the text is none.
template <typename Number>
bool parse_positive(std::string_view text, Number& value)
{
    std::string digits(text);
    std::replace(digits.begin(), digits.end(), ',', '.'); // a decimal comma, as a Polish user writes it
    Number parsed {};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc {} || end != digits.data() + digits.size() || !(parsed > 0))
        return false;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(parsed))
            return false;
    value = parsed;
    return true;
}

} // namespace tarvik
