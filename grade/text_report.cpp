/*
 * Turns grading results into plain text, one block per submission in the given order, keeping
 * nothing between calls. The report writer escapes file and case names, then adds detail after a
 * verdict from the difference, when the case has one. Results pair with the task's cases by index,
 * so a submission must not hold more of them than the task does.
 */
#include "grade/text_report.h"

namespace tarvik {

std::string difference_text(const Difference& difference)
{
    return "wiersz " + std::to_string(difference.line) + ": oczekiwano \"" + difference.expected + "\", otrzymano \""
        + difference.actual + '"';
}

std::string escaped_name(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Unsigned, because a plain char may be negative, which would upset the range tests and the
    // index into hex.
    const auto byte = [name](std::size_t k) { return static_cast<unsigned char>(name[k]); };
    std::string escaped;
    escaped.reserve(name.size());
    const auto append_hex = [&escaped](unsigned char c) {
        escaped += "\\x";
        escaped += hex[c >> 4];
        escaped += hex[c & 0xF];
    };
    for (std::size_t k = 0; k < name.size(); ++k) {
        const unsigned char c = byte(k);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            append_hex(c);
        } else if (c == 0xC2 && k + 1 < name.size() && (byte(k + 1) & 0xE0) == 0x80) { // a C1 control in UTF-8
            // The second byte is consumed here too: C2 85 becomes \xC2\x85, while C2 A0 fails the
            // mask test and passes through unchanged.
            append_hex(c);
            append_hex(byte(++k));
        } else {
            escaped += name[k];
        }
    }
    return escaped;
}

void write_text_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results)
{
    for (const SubmissionResult& result : results) {
        out << escaped_name(result.file) << ": " << result.passed() << '/' << task.cases.size() << '\n';
        if (!result.failure.empty())
            out << "  " << result.failure << '\n';
        for (std::size_t k = 0; k < result.cases.size(); ++k) {
            const CaseResult& case_result = result.cases[k];
            if (case_result.verdict == Verdict::ok)
                continue;
            out << "  " << escaped_name(task.cases[k].name) << ": " << verdict_text(case_result.verdict);
            if (const std::optional<Difference>& difference = case_result.difference)
                out << ", " << difference_text(*difference);
            if (case_result.verdict == Verdict::syntax_error)
                out << ", " << result.check_line;
            if (case_result.out_of_memory)
                out << ", " << out_of_memory_reason;
            out << '\n';
        }
    }
}

} // namespace tarvik
