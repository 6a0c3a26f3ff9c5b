/*
 * Runs the lexer and then the checker over one source and merges their results into one report.
 * Lexer messages come first, and a lexer failure ends the run with passed still false and the
 * checker not called.
 */
#include "analysis/sprawdz.h"

#include "analysis/checker.h"
#include "analysis/lexer.h"
#include "analysis/source_lines.h"

namespace tarvik {

CheckReport sprawdz(std::string_view source, char separator, VariableStore& store)
{
    const std::vector<std::string_view> lines = split_lines(source);
    LexResult lexed = lex(lines, separator);
    CheckReport report;
    report.messages = std::move(lexed.messages);
    report.tokens = std::move(lexed.tokens);
    if (!lexed.ok) {
        report.error_mark = ErrorMark { lexed.error_line, lexed.error_column };
        return report;
    }
    CheckResult checked = check(report.tokens, static_cast<int>(lines.size()), separator, store);
    report.messages.insert(report.messages.end(), std::make_move_iterator(checked.messages.begin()),
                           std::make_move_iterator(checked.messages.end()));
    report.passed = checked.passed;
    // A negative token means the checker marks no place; otherwise the whole line of the token is
    // marked.
    if (checked.error_token >= 0)
        report.error_mark = ErrorMark { report.tokens.line(checked.error_token), 0 };
    return report;
}

} // namespace tarvik
