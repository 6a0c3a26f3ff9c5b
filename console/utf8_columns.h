#pragma once

#include <cstddef>
#include <string_view>

namespace tarvik {

// Counting and cutting UTF-8 text by characters, as the console's fixed-width
// columns do.

constexpr bool starts_character(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The characters of `utf8`, counting no further than `limit`.
constexpr std::size_t count_characters(std::string_view utf8, std::size_t limit = std::string_view::npos)
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < utf8.size() && count <= limit; ++k)
        count += starts_character(utf8[k]);
    return count;
}

// The byte where the character `count` characters after the one at byte
// `from` begins (the size of the text when there are fewer).
constexpr std::size_t skip_characters(std::string_view utf8, std::size_t from, std::size_t count)
{
    for (; from < utf8.size(); ++from)
        if (starts_character(utf8[from]) && count-- == 0)
            return from;
    return utf8.size();
}

} // namespace tarvik
