/*
 * Turns the last line of a failed check's report into an explanation for learners, works out where
 * hosts mark errors, and prints the result as text. explain_check starts from the offset the
 * report names, lets the recognisers look for a known mistake there, and otherwise falls back on
 * the general text of the message. Places travel as offsets and become 1-based lines and character
 * columns only in place_at.
 */
#include "analysis/explanation.h"

#include "analysis/message_explanations.h"
#include "analysis/mistakes.h"

#include <algorithm>

namespace tarvik {
namespace {

// Order decides: the first recogniser with a finding wins, so a character mistake hides a
// statement or brace mistake.
std::optional<Finding> recognise(const Diagnosis& d)
{
    for (const Recogniser recogniser : { recognise_character_mistake, recognise_statement_mistake, recognise_brace_mistake })
        if (std::optional<Finding> finding = recogniser(d))
            return finding;
    return std::nullopt;
}

} // namespace

std::size_t place_offset(const SourceText& source, const CheckReport& report, const ReportLine& error)
{
    const Place& place = error.place;
    // Token views point into the report's own text, so the pointer difference is an offset there.
    // It fits `source` too, because the lexer swaps "." for a single character and lengths stay
    // equal.
    if (place.token >= 0 && place.token < report.tokens.size())
        return static_cast<std::size_t>(report.tokens.text(place.token).data() - report.tokens.source().data());
    if (place.line < 0 || place.line >= source.line_count())
        return source.text().size();
    const auto line = static_cast<int>(place.line);
    const std::string_view text = source.line(line);
    std::size_t column = 0;
    // Column 3 gives index 2, at most the line's length; without a column the first non-blank is
    // taken.
    if (place.column > 0)
        column = std::min(static_cast<std::size_t>(place.column - 1), text.size());
    else
        while (column < text.size() && text[column] == ' ')
            ++column;
    return source.line_start(line) + column;
}

void place_at(Explanation& e, const SourceText& source, std::size_t offset)
{
    if (source.line_count() == 0)
        return;
    const int line = source.line_of(offset);
    const std::string_view text = source.line(line);
    // The inner min keeps the unsigned subtraction from wrapping when the offset lies before the
    // line's start; the outer one stops at the line's end.
    const std::size_t in_line = std::min(offset - std::min(offset, source.line_start(line)), text.size());
    e.line = line + 1;
    e.column = character_count(text.substr(0, in_line)) + 1;
    Quote quote = quote_line(text, e.column);
    e.quote = std::move(quote.text);
    e.quote_column = quote.column;
}

std::optional<Explanation> explain_check(std::string_view source, const CheckReport& report)
{
    if (report.passed || report.lines.empty())
        return std::nullopt;
    // A text that is not the one checked cannot be quoted by the report's places.
    if (source.size() != report.tokens.source().size())
        source = report.tokens.source();
    const SourceText text(source);
    const ReportLine& error = report.lines.back();
    const Diagnosis d { text, report, error, place_offset(text, report, error) };
    const MessageExplanation general = explanation_of(error.message);

    Explanation e;
    e.message = error.message;
    std::size_t offset = d.offset;
    if (std::optional<Finding> finding = recognise(d)) {
        e.mistake = finding->mistake;
        e.text = std::move(finding->text);
        e.section = finding->section;
        offset = finding->offset;
        e.example = std::move(finding->example);
        const bool too_long = std::any_of(e.example.lines.begin(), e.example.lines.end(),
                                          [](const std::string& line) { return character_count(line) > max_quoted_line; });
        // example_fixes runs only for an example that replaces source lines and is not yet
        // checked. One that fails or is too long gives way to the fallback, whose first_line of 0
        // makes it stand alone.
        if (too_long || (e.example.first_line > 0 && !finding->example_checked && !example_fixes(d, e.example)))
            e.example = { split_lines(finding->fallback) };
    } else {
        const std::string_view token = d.token() >= 0 ? d.text(d.token()) : std::string_view();
        e.text = split_lines(with_token(general.text, token));
        e.section = general.section;
    }
    if (e.example.lines.empty())
        e.example = { split_lines(general.example) };
    place_at(e, text, offset);
    return e;
}

std::optional<ErrorMarks> error_marks(const CheckReport& report, const std::optional<Explanation>& explanation)
{
    if (report.passed)
        return std::nullopt;
    if (!explanation || explanation->line <= 0) {
        if (!report.error_mark)
            return std::nullopt;
        return ErrorMarks { *report.error_mark };
    }
    ErrorMarks marks { { explanation->line - 1, explanation->column } };
    // Needs a report with lines; explain_check gives no explanation for an empty one.
    const std::int64_t report_line = report.lines.back().place.line;
    if (report_line >= 0 && report_line != marks.place.line)
        marks.report_line = report_line;
    return marks;
}

std::optional<ErrorMarks> run_error_marks(const std::optional<Explanation>& explanation)
{
    if (!explanation || explanation->line <= 0)
        return std::nullopt;
    return ErrorMarks { { explanation->line - 1, explanation->column } };
}

std::string format_explanation(const Explanation& e)
{
    std::string out;
    if (e.line > 0) {
        out += "Wiersz " + std::to_string(e.line) + ", kolumna " + std::to_string(e.column) + ":\n";
        out += "    " + e.quote + "\n";
        // quote_column is 1-based and the quote is indented by four, so column 1 needs 3 + 1 = 4
        // blanks before the caret.
        out += std::string(static_cast<std::size_t>(3 + e.quote_column), ' ') + "^\n";
    }
    for (const std::string& line : e.text)
        out += line + "\n";
    if (!e.example.lines.empty()) {
        out += "Przykład:\n";
        for (const std::string& line : e.example.lines)
            out += "    " + line + "\n";
    }
    return out;
}

} // namespace tarvik
