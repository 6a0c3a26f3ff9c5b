#pragma once

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "analysis/source_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The recognisers of learners' mistakes behind a diagnostic, and what they
// share. Only analysis/explanation.cpp and the recognisers include this.
namespace tarvik {

// The first error of a failed check, and where it stands in the source.
struct Diagnosis {
    const SourceText& source;
    const CheckReport& report;
    const ReportLine& error;
    std::size_t offset { 0 }; // the place, as an offset in the source

    Message message() const { return error.message; }
    int token() const { return error.place.token; }
    const TokenList& tokens() const { return report.tokens; }
    std::string_view text(int k) const { return report.tokens.text(k); }
    std::size_t offset_of(int k) const { return static_cast<std::size_t>(text(k).data() - report.tokens.source().data()); }
    std::size_t end_of(int k) const { return offset_of(k) + text(k).size(); }
    // The source line holding an offset, and its start.
    int line_of(std::size_t offset) const { return source.line_of(offset); }
    std::string_view line_text(int line) const { return source.line(line); }
};

// Where a report line's place stands in the source: its token, its character,
// or the start of the line it names (the end of the text past the last line).
std::size_t place_offset(const SourceText& source, const CheckReport& report, const ReportLine& error);

// What a recogniser found: the mistake, where it points, the words, and the
// line corrected. An example with no lines leaves the message's own; one that
// corrects the learner's lines is checked before it is shown, and `fallback`
// (lines separated by "\n") stands in for it when it does not fix the error.
struct Finding {
    Mistake mistake { Mistake::none };
    std::size_t offset { 0 };
    std::vector<std::string> text;
    Example example;
    std::string_view fallback;
    std::string_view section;
    bool example_checked { false }; // the recogniser has checked the example
};

using Recogniser = std::optional<Finding> (*)(const Diagnosis&);

// The recognisers for a lexer's rejected character, for the checker's
// statements and for the braces, in the order they are tried.
std::optional<Finding> recognise_character_mistake(const Diagnosis& d);
std::optional<Finding> recognise_statement_mistake(const Diagnosis& d);
std::optional<Finding> recognise_brace_mistake(const Diagnosis& d);

// The line holding `begin` with the bytes [begin, end) of the source replaced,
// as an example of one line; indentation is dropped. An example with a line
// longer than a quoted line is not shown.
Example corrected_line(const Diagnosis& d, std::size_t begin, std::size_t end, std::string_view replacement);
// Lines first..last (0-based) replaced by `lines`; the indentation they share
// is dropped.
Example corrected_lines(int first, int last, std::vector<std::string> lines);
// The bytes [begin, end) removed from their line; when nothing is left of it,
// the lines around it stand for it.
Example deletion(const Diagnosis& d, std::size_t begin, std::size_t end);
// Whether the example put in place of its lines gets the check past the error:
// it passes, or its first error is another one that the learner's own text
// holds, after the corrected lines or in their unchanged part (not next to
// the change, which the change may have caused).
bool example_fixes(const Diagnosis& d, const Example& example);

// The offset where a comment ("//" or "/*" outside a string) begins on the
// line holding `offset`, when it begins at or before `offset`.
std::optional<std::size_t> comment_before(const Diagnosis& d, std::size_t offset);
// A finding for a comment that begins at `start`.
Finding comment_finding(const Diagnosis& d, std::size_t start);

// The frame "main ( ) {" in place of everything before it; none when the text
// has no "main" followed by "{", or its first "main" comes before `from`.
Example frame_example(const Diagnosis& d, std::size_t from);

bool is_blank(std::string_view text);

} // namespace tarvik
