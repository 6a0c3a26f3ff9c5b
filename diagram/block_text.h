#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a block's text is measured and fitted into its shape. The picture's
// font is monospaced, so a text's width is its number of characters times
// the advance of one.
namespace tarvik::block_text {

constexpr double font_size = 14;
constexpr double advance = 8.5;   // of one character: a little above the 0.6 em of common monospaced fonts
constexpr double line_height = 18;
constexpr double baseline = 14;   // from the top of a line
constexpr double label_font_size = 12;
constexpr double label_advance = 7.3;

// Characters (code points; each byte of invalid UTF-8 counts as one).
int columns(std::string_view text);

struct Fitted {
    std::vector<std::string> lines;
    bool cut { false }; // the text was cut, and ends in "…"
};

// Wraps `text` at blanks into lines of at most `width` characters (a longer
// word is broken), and cuts it with "…" after `max_lines` lines.
Fitted fit(std::string_view text, int width, int max_lines);

} // namespace tarvik::block_text
