/*
 * Turns the line styler's byte lengths into the page's UTF-16 ones. All lines pass through the
 * styler in order, as each hands its open block comment on to the next, but only those from the
 * first line asked for are written.
 */
#include "web/bridge/page_styles.h"

#include "text/cpp_styles.h"

#include <vector>

namespace tarvik {
namespace {

// Valid UTF-8 (the page encodes it) in UTF-16 code units: one per
// character, two for one beyond the Basic Multilingual Plane.
std::size_t utf16_length(std::string_view bytes)
{
    std::size_t units = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes count nothing: a two-byte letter gives 1 + 0, a four-byte character 2
        // + 0 + 0 + 0.
        units += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

std::string styles_json(std::string_view text, std::size_t first_line)
{
    std::string out = "[";
    std::vector<StyledRun> runs;
    bool in_comment = false;
    std::size_t start = 0;
    for (std::size_t line = 0; start < text.size(); ++line) {
        // A last line without a newline ends at the text's end: in "ab\ncd" the second line finds
        // none and takes 4 + 1 = 5.
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        runs.clear();
        style_cpp_line(text.substr(start, end - start), in_comment, runs);
        for (std::size_t at = start; const StyledRun& run : runs) {
            if (line >= first_line) {
                out += out.size() > 1 ? "," : "";
                out += std::to_string(utf16_length(text.substr(at, run.length)));
                out += ',';
                out += std::to_string(static_cast<int>(run.style));
            }
            at += run.length;
        }
        start = end;
    }
    out += ']';
    return out;
}

} // namespace tarvik
