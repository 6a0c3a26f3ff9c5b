// Corrected examples made from the learner's own lines, and the check that
// they fix the error.
#include "analysis/mistakes.h"

#include <algorithm>

namespace tarvik {

// Empty text counts as blank; a tab does not.
bool is_blank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Takes 0-based line numbers and stores them 1-based in the Example. The smallest indentation
// among the non-blank lines is cut from all of them, so indents of 4 and 6 become 0 and 2 and the
// nesting still shows.
Example corrected_lines(int first, int last, std::vector<std::string> lines)
{
    std::size_t indent = std::string::npos;
    for (const std::string& line : lines)
        if (!is_blank(line))
            indent = std::min(indent, line.find_first_not_of(' '));
    for (std::string& line : lines) {
        // The clamp covers blank lines shorter than the common indent, and the case where every
        // line is blank and indent is still npos.
        line.erase(0, std::min(indent, line.size()));
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    }
    return { std::move(lines), first + 1, last + 1 };
}

// Replaces [begin, end), given as offsets into the whole source, on the line that holds begin.
// Equal offsets make it a pure insertion.
Example corrected_line(const Diagnosis& d, std::size_t begin, std::size_t end, std::string_view replacement)
{
    const int line = d.line_of(begin);
    const std::size_t start = d.source.line_start(line);
    const std::string_view text = d.line_text(line);
    // From here on end counts from the start of the line. Clipping it keeps a range that runs past
    // the line from reaching into the next one.
    end = std::min(end - start, text.size());
    std::string corrected(text.substr(0, begin - start));
    corrected += replacement;
    corrected += text.substr(end);
    return corrected_lines(line, line, { std::move(corrected) });
}

Example deletion(const Diagnosis& d, std::size_t begin, std::size_t end)
{
    const int line = d.line_of(begin);
    Example rest = corrected_line(d, begin, end, "");
    if (rest.lines.empty() || !is_blank(rest.lines.front()))
        return rest;
    // The deletion emptied the line, so there is nothing to show on it. The nearest non-blank
    // lines on either side are shown instead.
    int before = line - 1;
    while (before >= 0 && is_blank(d.line_text(before)))
        --before;
    int after = line + 1;
    while (after < d.source.line_count() && is_blank(d.line_text(after)))
        ++after;
    std::vector<std::string> lines;
    if (before >= 0)
        lines.emplace_back(d.line_text(before));
    if (after < d.source.line_count())
        lines.emplace_back(d.line_text(after));
    if (lines.empty())
        return {};
    // The range covers the neighbours, the emptied line and the blank lines between them, all
    // replaced by the one or two lines collected. Where a neighbour is missing, the range stops at
    // the emptied line.
    return corrected_lines(before >= 0 ? before : line, after < d.source.line_count() ? after : line, std::move(lines));
}

// Replaces lines first_line to last_line, 1-based and inclusive, with the example's lines. A range
// that does not fit returns the source unchanged.
std::string with_example(std::string_view source, const Example& example)
{
    const SourceText lines(source);
    if (example.first_line <= 0 || example.last_line > lines.line_count() || example.first_line > example.last_line)
        return std::string(source);
    std::string text(source.substr(0, lines.line_start(static_cast<int>(example.first_line - 1))));
    for (const std::string& line : example.lines)
        text += line + "\n";
    if (example.last_line < lines.line_count())
        text += source.substr(lines.line_start(static_cast<int>(example.last_line)));
    return text;
}

namespace {

// The lines first..last (0-based) of a text, joined by "\n".
std::string_view lines_of(const SourceText& text, int first, int last)
{
    const std::size_t begin = text.line_start(first);
    return text.text().substr(begin, text.line_start(last) + text.line(last).size() - begin);
}

// The part of `corrected` that differs from `original`, as offsets in
// `corrected`, comparing what is not a blank (the example drops indentation):
// [begin, end), with `end` moved past the token that follows what was put in.
std::pair<std::size_t, std::size_t> changed_part(std::string_view original, std::string_view corrected)
{
    const auto solid = [](std::string_view text) {
        std::vector<std::size_t> offsets;
        for (std::size_t k = 0; k < text.size(); ++k)
            if (text[k] != ' ' && text[k] != '\n')
                offsets.push_back(k);
        return offsets;
    };
    const std::vector<std::size_t> from = solid(original);
    const std::vector<std::size_t> to = solid(corrected);
    std::size_t prefix = 0;
    while (prefix < from.size() && prefix < to.size() && original[from[prefix]] == corrected[to[prefix]])
        ++prefix;
    // The suffix may use only what the prefix left over, so no character is matched twice when
    // "aa" becomes "a".
    std::size_t suffix = 0;
    while (suffix < from.size() - prefix && suffix < to.size() - prefix
           && original[from[from.size() - 1 - suffix]] == corrected[to[to.size() - 1 - suffix]])
        ++suffix;
    const std::size_t begin = prefix < to.size() ? to[prefix] : corrected.size();
    if (to.size() - suffix == prefix)
        return { begin, begin }; // only removed
    // For "a b c" corrected to "a = b c", the change is the "=" at offset 2; the skips below carry
    // end over the blank and "b", giving [2, 5).
    std::size_t end = to[to.size() - suffix - 1] + 1;
    const auto skip = [&](bool blank) {
        while (end < corrected.size() && (corrected[end] == ' ' || corrected[end] == '\n') == blank)
            ++end;
    };
    skip(false); // the rest of the changed token
    skip(true);
    skip(false); // the next one
    return { begin, end };
}

} // namespace

// Applies the example, checks the resulting text again and accepts it if the check passes or if
// the error now reported is not the explained one and does not come from the edit.
bool example_fixes(const Diagnosis& d, const Example& example)
{
    // Also refuses the Example without lines that deletion and frame_example return when they have
    // nothing to show.
    if (example.first_line <= 0 || example.lines.empty() || example.last_line > d.source.line_count())
        return false;
    const auto first = static_cast<int>(example.first_line - 1);
    const auto last = static_cast<int>(example.last_line - 1);
    const std::string text = with_example(d.source.text(), example);
    const CheckReport after = check_source(text, d.report.separator, Recording::report_only);
    if (after.passed)
        return true;
    const ReportLine& error = after.lines.back();
    const auto added = static_cast<int>(example.lines.size());
    // An error above the edited lines means the edit does not count as a fix.
    if (error.place.line < first)
        return false;
    if (error.place.line < first + added) {
        // In the corrected lines: an error the learner's unchanged text holds.
        const SourceText corrected(text);
        // changed_part counts from the first corrected line, so the error's offset is made
        // relative to that line as well.
        const std::size_t start = corrected.line_start(first);
        const std::size_t at = place_offset(corrected, after, error) - start;
        const auto [begin, end] = changed_part(lines_of(d.source, first, last), lines_of(corrected, first, first + added - 1));
        // If text was only removed, the range is empty and this holds for every position.
        return at < begin || at >= end;
    }
    // After them: another error than the one explained.
    const std::int64_t line = error.place.line - (added - (last - first + 1));
    const auto token_of = [](const CheckReport& report, const ReportLine& line) {
        return line.place.token >= 0 ? report.tokens.text(line.place.token) : std::string_view();
    };
    return error.message != d.error.message || line != d.error.place.line
        || token_of(after, error) != token_of(d.report, d.error);
}

// Replaces everything from the top of the source through the line with main's opening brace by a
// single "main ( ) {" line. Gives an empty Example when the first whole-word main lies before
// from, or when no main or brace is found.
Example frame_example(const Diagnosis& d, std::size_t from)
{
    const std::string_view text = d.source.text();
    const auto is_name_character = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    // Skips matches inside longer names such as "domain" or "main2".
    std::size_t main = text.find("main");
    while (main != std::string_view::npos
           && ((main > 0 && is_name_character(text[main - 1]))
               || (main + 4 < text.size() && is_name_character(text[main + 4]))))
        main = text.find("main", main + 1);
    if (main == std::string_view::npos || main < from)
        return {};
    const std::size_t brace = text.find('{', main);
    if (brace == std::string_view::npos)
        return {};
    const int line = d.line_of(brace);
    // Code after the brace on its line is kept, so "main() { x = 1;" becomes "main ( ) { x = 1;".
    const std::string_view rest = text.substr(brace + 1, d.source.line_start(line) + d.line_text(line).size() - brace - 1);
    std::string frame = "main ( ) {";
    if (!is_blank(rest))
        frame += " " + std::string(rest.substr(rest.find_first_not_of(' ')));
    return corrected_lines(0, line, { std::move(frame) });
}

} // namespace tarvik
