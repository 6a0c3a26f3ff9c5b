#include "grade/text_report.h"

namespace tarvik {

std::string difference_text(const Difference& difference)
{
    return "wiersz " + std::to_string(difference.line) + ": oczekiwano \"" + difference.expected + "\", otrzymano \""
        + difference.actual + '"';
}

void write_text_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results)
{
    for (const SubmissionResult& result : results) {
        out << result.file << ": " << result.passed() << '/' << task.cases.size() << '\n';
        if (!result.failure.empty())
            out << "  " << result.failure << '\n';
        for (std::size_t k = 0; k < result.cases.size(); ++k) {
            const CaseResult& case_result = result.cases[k];
            if (case_result.verdict == Verdict::ok)
                continue;
            out << "  " << task.cases[k].name << ": " << verdict_text(case_result.verdict);
            if (const std::optional<Difference>& difference = case_result.difference)
                out << ", " << difference_text(*difference);
            if (case_result.verdict == Verdict::syntax_error)
                out << ", " << result.check_line;
            out << '\n';
        }
    }
}

} // namespace tarvik
