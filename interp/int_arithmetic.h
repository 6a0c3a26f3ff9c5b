#pragma once

#include <cstdint>
#include <limits>

// Integer arithmetic as a run does it: sums, differences and products wrap
// modulo 2^32; a quotient fails for a zero divisor and for the least int
// divided by -1.
namespace tarvik {

inline std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
inline std::int32_t add_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
inline std::int32_t subtract_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
inline std::int32_t multiply_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
inline bool quotient_fails(std::int32_t a, std::int32_t b)
{
    return b == 0 || (a == std::numeric_limits<std::int32_t>::min() && b == -1);
}

} // namespace tarvik
