#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The questions of the worksheets the window and the page print.
constexpr std::size_t printed_questions = 3;

struct WorksheetOptions {
    bool filled { false };     // the teacher's key: the table's values and the answers
    std::size_t questions { 0 };
};

struct WorksheetQuestion {
    std::string question;
    std::string answer;
};

// What a worksheet shows, ready to lay out. A program that fails the check has
// its report and no flowchart, table or questions.
struct Worksheet {
    static constexpr std::size_t max_rows = 40;
    static constexpr std::int64_t max_steps = 100'000;

    std::string title;                      // the file's name
    std::vector<std::string> program_lines; // the program's lines, without line ends
    std::vector<std::string> check_report;  // the check's lines when it failed
    std::string flowchart_svg;              // empty when the program cannot be drawn
    std::vector<std::string> header;        // the trace table's columns
    // The first steps' rows: on the key with the values (line ends shown as
    // " / "), otherwise with the step's number alone.
    std::vector<std::vector<std::string>> rows;
    bool rows_cut { false };                // the run took more steps than rows
    std::vector<WorksheetQuestion> questions;
    bool filled { false };

    bool passed() const { return check_report.empty(); }
};

// Checks `source` and runs it in steps, its cin reading `input` line by line.
Worksheet make_worksheet(std::string title, std::string source, char separator, std::span<const std::string> input,
                         const WorksheetOptions& options);

} // namespace tarvik
