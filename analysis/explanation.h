#pragma once

#include "analysis/check_source.h"
#include "analysis/messages.h"
#include "analysis/source_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The mistakes learners make most with this language, recognised behind the
// first error's diagnostic; `none` when only the diagnostic is explained.
enum class Mistake : std::uint8_t {
    none,
    // the frame of the program
    int_main, include, using_namespace, std_prefix, return_statement, text_after_main,
    // what the language lacks
    else_branch, while_loop, endl, newline_character, comment, modulo, logical_operator, parentheses,
    other_cpp_word, assignment_in_condition, computation_in_output,
    // characters
    polish_letter, tab, single_quotes, typographic_quotes, illegal_in_string,
    // names and declarations
    misspelt_name, declared_later, loop_variable_redeclared, too_many_variables,
    // statements
    missing_semicolon, cout_bool, cin_bool, bool_as_number, cout_literal, unbraced_body, decimal_comma, chained_input,
    // braces
    unclosed_brace, extra_brace,
};

// A corrected example, one or two lines. With `first_line` > 0 it is the
// source's lines first_line..last_line (1-based) corrected: put in their
// place, the check gets past the error. Otherwise it stands alone: a program
// when it begins with "main", else the body of `main ( ) { }`.
struct Example {
    std::vector<std::string> lines;
    std::int64_t first_line { 0 };
    std::int64_t last_line { 0 };
};

// The first error of a check or a run, explained for a learner: where it is,
// what it means in plain words, and how it looks corrected. The window, the
// command line and the browser all show this.
struct Explanation {
    Message message { Message::blank }; // the diagnostic explained
    Mistake mistake { Mistake::none };
    std::int64_t line { 0 };   // 1-based line of the place; 0 when it names none
    std::int64_t column { 0 }; // 1-based, in characters
    std::string quote;         // the source line, or the part of a long one around the place
    std::int64_t quote_column { 0 }; // the place's column in `quote`
    std::vector<std::string> text;   // the explanation, line by line
    Example example;
    std::string_view section; // the anchor of its section in "Język Tarvika"
};

// The explanation of a failed check; nothing for a check that passed.
// `source` is the text that was checked (the report's own text has the decimal
// separator in place of a number's "."); the report may be one recorded for
// the report only.
std::optional<Explanation> explain_check(std::string_view source, const CheckReport& report);

// Where a host marks a failed check: the place its explanation names (the
// caret goes there), and the report's own line when that is another one,
// for a lighter mark. Without an explanation's place, the report's mark.
struct ErrorMarks {
    Place place;                      // 0-based line, 1-based character column
    std::int64_t report_line { -1 };  // 0-based; -1 when it is the place's line
};
std::optional<ErrorMarks> error_marks(const CheckReport& report, const std::optional<Explanation>& explanation);
// Where a host marks a run's run-time error: the place its explanation
// (explain_run's) names, if any.
std::optional<ErrorMarks> run_error_marks(const std::optional<Explanation>& explanation);

// Sets an explanation's place, as a line and a character column, at an offset
// of the source, and quotes its line.
void place_at(Explanation& explanation, const SourceText& source, std::size_t offset);

// The source with the example put in place of its lines.
std::string with_example(std::string_view source, const Example& example);

// The block the command line prints after the report: "Wiersz L, kolumna C:",
// the quoted line after four blanks, a caret under the place, the explanation,
// "Przykład:" and the example after four blanks; every line ends in "\n".
std::string format_explanation(const Explanation& explanation);

} // namespace tarvik
