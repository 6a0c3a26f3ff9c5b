#pragma once

#include "grade/task_source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One case of a task: NAME.out, the expected transcript, and NAME.in, the
// input, kept as its bytes and taken line by line by take_input_line (empty
// when there is no NAME.in).
struct TaskCase {
    std::string name; // NAME, or ukryte/NAME for a hidden case
    bool hidden { false };
    std::string input;
    std::string expected;
};

struct Task {
    std::vector<TaskCase> cases; // visible ones in name order, then hidden ones in name order
    std::string statement;       // zadanie.md, the task's text for learners; empty without one
    std::vector<std::filesystem::path> files; // those read, which a report must never replace
};

// Cases in a folder of this name are hidden: only their results are shown.
constexpr const char* hidden_folder = "ukryte";

// The task's statement, beside its cases.
constexpr const char* statement_file = "zadanie.md";
constexpr std::uintmax_t max_statement_bytes = 1 << 20;
// The statement's title: its first line, without a Markdown heading's marks.
std::string statement_title(std::string_view statement);

// The model solution, for the teacher's checks only: never part of a Task.
constexpr const char* model_solution_file = "wzorzec.cpp";

// The largest NAME.in read.
constexpr std::uintmax_t max_input_file_bytes = 16 << 20;
// The most bytes of a task's cases and statement read in all, so that many
// files each within its limit cannot exhaust the memory.
constexpr std::uintmax_t max_task_bytes = 256 << 20;
// Why a task whose files hold `bytes` in all is refused, or nullopt; `shown`
// names the task.
std::optional<std::string> task_size_problem(const std::string& shown, std::uintmax_t bytes);

// Reads a task from its files' source. An expected transcript longer than
// `max_expected_bytes` could never be matched, so it is refused. Fails with a
// message naming the folder or file at fault.
Result<Task> load_task(const TaskSource& source, std::uintmax_t max_expected_bytes);
// The most bytes load_task reads of a file, by its name below the task's
// top; 0 for a file it never reads.
std::uintmax_t task_file_limit(std::string_view name, std::uintmax_t max_expected_bytes);
// The files of a task folder, each read only when it is a regular file, as a
// program file is read.
std::unique_ptr<TaskSource> open_task_folder(const std::filesystem::path& folder);

// The next line of a NAME.in's bytes, taken from the front of `rest`, as the
// command line reads standard input: up to an LF, a final CR dropped. False
// when no line is left; there is none after a final LF.
bool take_input_line(std::string_view& rest, std::string_view& line);

} // namespace tarvik
