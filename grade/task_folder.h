#pragma once

#include <cstdint>
#include <filesystem>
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
    std::vector<std::filesystem::path> files; // those read, which a report must never replace
};

// Cases in a folder of this name are hidden: only their results are shown.
constexpr const char* hidden_folder = "ukryte";

// The largest NAME.in read.
constexpr std::uintmax_t max_input_file_bytes = 16 << 20;

// Reads a task folder; each file only when it is a regular file, as a
// program file is read. An expected transcript longer than
// `max_expected_bytes` could never be matched, so it is refused. Fails with a
// message naming the folder or file at fault.
std::optional<Task> load_task(const std::filesystem::path& folder, std::uintmax_t max_expected_bytes, std::string& error);

// The next line of a NAME.in's bytes, taken from the front of `rest`, as the
// command line reads standard input: up to an LF, a final CR dropped. False
// when no line is left; there is none after a final LF.
bool take_input_line(std::string_view& rest, std::string_view& line);

} // namespace tarvik
