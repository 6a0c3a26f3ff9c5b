/*
 * Runs the lexer and, if it succeeds, the checker, and joins their report lines in that order; the
 * tokens are moved into the report first, and the checker reads them there.
 */
#include "analysis/check_source.h"

#include "analysis/checker.h"
#include "analysis/lexer.h"

namespace tarvik {

std::vector<std::string> CheckReport::texts() const
{
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const ReportLine& line : lines)
        result.push_back(line.text);
    return result;
}

CheckReport check_source(std::string source, char separator, Recording recording)
{
    LexResult lexed = lex(std::move(source), separator);
    CheckReport report;
    report.separator = separator;
    report.lines = std::move(lexed.lines);
    report.tokens = std::move(lexed.tokens);
    if (!lexed.ok) {
        // A failed lexer must leave at least one line; its last one gives the mark.
        report.error_mark = report.lines.back().place;
        return report;
    }
    CheckResult checked = check(report.tokens, separator, recording);
    for (ReportLine& line : checked.lines) {
        // Lines without a token, such as brace counts, set no mark.
        if (!report.error_mark && line.place.token >= 0)
            report.error_mark = line.place;
        report.lines.push_back(std::move(line));
    }
    report.passed = checked.passed;
    report.symbols = std::move(checked.symbols);
    report.statements = std::move(checked.statements);
    return report;
}

} // namespace tarvik
