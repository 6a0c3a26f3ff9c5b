/*
 * Writes the grading results as one HTML page with its style sheet inside, so it needs no other
 * file. The page goes to the stream piece by piece: the head, a header row with the case names,
 * then a row for each file. Names, failure reasons, check lines and program output pass through
 * html_escaped on the way, since they may hold characters that HTML would read as markup.
 */
#include "grade/html_report.h"

namespace tarvik {
namespace {

// The td classes here must match the names verdict_class returns and the "failure" class of
// write_html_report; a cell with another class gets no colour.
constexpr const char* style = R"(<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; }
th, td { border: 1px solid #aaa; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
thead th { background: #eee; }
td.ok { background: #c8efc8; }
td.wrong { background: #f8c4c4; }
td.syntax { background: #e4c8f0; }
td.runtime { background: #fbd9b0; }
td.input { background: #f6efb0; }
td.limit { background: #d4dcf4; }
td.failure { background: #ddd; }
.difference { margin-top: 0.3em; font-size: 90%; }
code { white-space: pre-wrap; background: #fff8; }
</style>
)";

const char* verdict_class(Verdict verdict)
{
    // The three limits share one colour and leave the switch for the return below. Without a
    // default label, compilers can warn when a new Verdict is not handled here.
    switch (verdict) {
    case Verdict::ok: return "ok";
    case Verdict::wrong: return "wrong";
    case Verdict::syntax_error: return "syntax";
    case Verdict::runtime_error: return "runtime";
    case Verdict::input_ended: return "input";
    case Verdict::step_limit:
    case Verdict::time_limit:
    case Verdict::output_limit: break;
    }
    return "limit";
}

void write_head(std::ostream& out, std::string_view task_name)
{
    const std::string title = "Wyniki testów: " + html_escaped(task_name);
    out << "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << title << "</title>\n"
        << style << "</head>\n<body>\n<h1>" << title << "</h1>\n";
}

void write_case_cell(std::ostream& out, const SubmissionResult& result, const CaseResult& case_result)
{
    out << "<td class=\"" << verdict_class(case_result.verdict) << "\">" << verdict_text(case_result.verdict);
    if (const std::optional<Difference>& difference = case_result.difference)
        out << "<div class=\"difference\">wiersz " << difference->line << "<br>oczekiwano: <code>"
            << html_escaped(difference->expected) << "</code><br>otrzymano: <code>" << html_escaped(difference->actual)
            << "</code></div>";
    // The check runs once for a file, so its last line is the same in each of the file's cells.
    if (case_result.verdict == Verdict::syntax_error)
        out << "<div class=\"difference\"><code>" << html_escaped(result.check_line) << "</code></div>";
    out << "</td>";
}

} // namespace

std::string html_escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the & of a reference just written is not escaped again: "<&"
    // becomes "&lt;&amp;". Apostrophes stay as they are, so an attribute holding this text needs
    // double quotes. UTF-8 bytes pass through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void write_html_report(std::ostream& out, std::string_view task_name, const Task& task,
                       const std::vector<SubmissionResult>& results)
{
    write_head(out, task_name);
    out << "<table>\n<thead><tr><th>Plik</th><th>Zaliczone</th>";
    for (const TaskCase& task_case : task.cases)
        out << "<th>" << html_escaped(task_case.name) << "</th>";
    out << "</tr></thead>\n<tbody>\n";
    for (const SubmissionResult& result : results) {
        out << "<tr><th>" << html_escaped(result.file) << "</th><td>" << result.passed() << '/' << task.cases.size()
            << "</td>";
        // The grader leaves `cases` empty for a file it could not read, so the row gets this one
        // wide cell in place of the case cells, and the loop below adds none.
        if (!result.failure.empty())
            out << "<td class=\"failure\" colspan=\"" << task.cases.size() << "\">" << html_escaped(result.failure)
                << "</td>";
        for (const CaseResult& case_result : result.cases)
            write_case_cell(out, result, case_result);
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n</body>\n</html>\n";
}

} // namespace tarvik
