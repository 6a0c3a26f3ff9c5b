/*
 * Finds the first line where two texts differ under a compare mode. Each text is split into lines,
 * and each line gets a key reduced to what the mode compares; the keys are then matched pair by
 * pair. The lines as written and their numbers are kept beside the keys, so that a difference
 * shows the real text and place.
 */
#include "text/compare.h"

#include <algorithm>
#include <vector>

namespace tarvik {
namespace {

// The text is a view into the caller's string, so a Line must not outlive it; first_difference
// copies what it returns.
struct Line {
    std::string_view text; // as written, without the CR of a CR LF outside exact mode
    std::string key;       // what is compared
    int number { 0 };
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string key_of(std::string_view line, CompareMode mode)
{
    switch (mode) {
    case CompareMode::exact: break;
    case CompareMode::trailing:
        while (!line.empty() && is_blank(line.back()))
            line.remove_suffix(1);
        break;
    case CompareMode::whitespace: {
        std::string key;
        // Blanks inside the line go too: "a b" and "ab" get the same key.
        std::copy_if(line.begin(), line.end(), std::back_inserter(key), [](char c) { return !is_blank(c); });
        return key;
    }
    }
    return std::string(line);
}

// The text's lines, split at LF. In exact mode a line's key ends with its LF,
// so that a missing final line break is a difference of the last line.
std::vector<Line> lines_of(std::string_view text, CompareMode mode)
{
    std::vector<Line> lines;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further LF the line runs to the end of the text. "a\n" is one line, not two,
        // as start is then past the end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (mode != CompareMode::exact && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number;
        std::string key = key_of(line, mode);
        if (mode == CompareMode::exact && end < text.size())
            key += '\n';
        // A skipped line is still counted: in "a\n\nb" the b keeps number 3.
        if (mode != CompareMode::whitespace || !key.empty())
            lines.push_back({ line, std::move(key), number });
        start = end + 1;
    }
    if (mode == CompareMode::trailing)
        while (!lines.empty() && lines.back().key.empty())
            lines.pop_back();
    return lines;
}

std::string shown(std::string_view text)
{
    if (text.size() <= max_shown_line_bytes)
        return std::string(text);
    std::size_t cut = max_shown_line_bytes;
    // Bytes of the form 10xxxxxx continue a character. If one takes up bytes 998 to 1000, the cut
    // moves back from 1000 to 998.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 character
    return std::string(text.substr(0, cut)) + "…";
}

} // namespace

std::optional<Difference> first_difference(std::string_view expected, std::string_view actual, CompareMode mode)
{
    if (expected == actual)
        return std::nullopt;
    const std::vector<Line> want = lines_of(expected, mode);
    const std::vector<Line> got = lines_of(actual, mode);
    for (std::size_t k = 0; k < std::max(want.size(), got.size()); ++k) {
        const bool has_want = k < want.size();
        const bool has_got = k < got.size();
        if (has_want && has_got && want[k].key == got[k].key)
            continue;
        Difference difference;
        difference.line = has_want ? want[k].number : got[k].number;
        if (has_want)
            difference.expected = shown(want[k].text);
        if (has_got)
            difference.actual = shown(got[k].text);
        return difference;
    }
    // Reached when the texts differ only in what the mode ignores, such as "a " and "a" in
    // trailing mode.
    return std::nullopt;
}

} // namespace tarvik
