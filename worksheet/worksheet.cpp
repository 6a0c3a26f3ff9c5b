/*
 * Builds a worksheet from a program's source: its lines, flowchart, step table and questions. The
 * source is checked first, and a failed check ends the work with only the lines and the report.
 * Otherwise the check's result feeds both the flowchart and a traced run, whose rows and console
 * go to the questions. These are drawn before the table is blanked, because their answers come
 * from the full cells.
 */
#include "worksheet/worksheet.h"

#include "analysis/check_source.h"
#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "trace/traced_run.h"
#include "worksheet/worksheet_questions.h"

#include <algorithm>

namespace tarvik {
namespace {

// The console kept for the questions' answers.
constexpr std::size_t max_output_lines = 200;

std::vector<std::string> text_lines(std::string_view source)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    // A final line end leaves an empty last piece: "a\n" splits into "a" and "", and the second is
    // dropped. An empty source keeps its one empty line.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string on_one_line(std::string_view cell)
{
    std::string text;
    for (const char c : cell) {
        if (c == '\n')
            text += " / ";
        else
            text += c;
    }
    return text;
}

// The rows the run's first steps give, and its console.
struct RecordedRun {
    std::vector<std::vector<std::string>> rows;
    std::uint64_t steps { 0 };
    std::vector<std::string> output;
};

RecordedRun record_run(const CheckReport& report, std::span<const std::string> input, std::vector<std::string>& header)
{
    RecordedRun recorded;
    const Program program = resolve(report);
    TracedRun traced(report, program, [&](std::span<const std::string> row) {
        // Counts steps beyond the kept rows too, so the caller can tell that the table was cut.
        ++recorded.steps;
        if (recorded.rows.size() < Worksheet::max_rows)
            recorded.rows.emplace_back(row.begin(), row.end());
        // The row's last cell is the console text, which may span several lines.
        const std::string& output = row.back();
        if (!output.empty())
            for (std::string& line : text_lines(output))
                if (recorded.output.size() < max_output_lines)
                    recorded.output.push_back(std::move(line));
    });
    header = traced.header();
    Run& run = traced.run();
    std::size_t next_input = 0;
    for (;;) {
        // The allowance is worked out anew from the steps already done, so pauses for input don't
        // renew it and an endless loop stops when none is left.
        const std::int64_t left = Worksheet::max_steps - static_cast<std::int64_t>(run.steps_done());
        if (left <= 0)
            break;
        const Pause pause = traced.step(left);
        if (pause == Pause::finished)
            break;
        if (pause == Pause::needs_input) {
            // When the given lines run out, the input is ended so that the program does not wait
            // for more.
            if (next_input < input.size())
                run.provide_input(input[next_input++]);
            else
                run.end_input();
        }
    }
    return recorded;
}

} // namespace

Worksheet make_worksheet(std::string title, std::string source, char separator, std::span<const std::string> input,
                         const WorksheetOptions& options)
{
    Worksheet sheet;
    sheet.title = std::move(title);
    sheet.filled = options.filled;
    // Split here because the source is moved away on the next line.
    sheet.program_lines = text_lines(source);
    const CheckReport report = check_source(std::move(source), separator);
    if (!report.passed) {
        for (const ReportLine& line : report.lines)
            sheet.check_report.push_back(line.text);
        // Worksheet::passed() looks only at this list, so a failed check must leave at least one
        // line in it.
        if (sheet.check_report.empty())
            sheet.check_report.emplace_back("Program nie przeszedł sprawdzenia.");
        return sheet;
    }
    if (!drawing_refusal(report, Drawing::flowchart))
        sheet.flowchart_svg = flowchart_svg(lay_out(program_blocks(report)));
    RecordedRun run = record_run(report, input, sheet.header);
    sheet.questions = draw_questions({ sheet.header, run.rows, input, run.output }, options.questions);
    // Compared while `run.rows` is still whole; it is moved into the sheet below.
    sheet.rows_cut = run.steps > run.rows.size();
    for (std::vector<std::string>& row : run.rows) {
        // The learners' copy keeps column 0 and empties the other cells, so the row keeps its
        // width for filling in.
        for (std::size_t column = 0; column < row.size(); ++column)
            row[column] = options.filled ? on_one_line(row[column]) : column == 0 ? row[column] : std::string();
    }
    sheet.rows = std::move(run.rows);
    if (!options.filled)
        for (WorksheetQuestion& question : sheet.questions)
            question.answer.clear();
    return sheet;
}

} // namespace tarvik
