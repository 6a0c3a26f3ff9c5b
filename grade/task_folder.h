#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One case of a task: NAME.out, the expected transcript, and NAME.in, the
// input lines (none when there is no NAME.in).
struct TaskCase {
    std::string name; // NAME, or ukryte/NAME for a hidden case
    bool hidden { false };
    std::vector<std::string> input;
    std::string expected;
};

struct Task {
    std::vector<TaskCase> cases; // visible ones in name order, then hidden ones in name order
};

// Cases in a folder of this name are hidden: only their results are shown.
constexpr const char* hidden_folder = "ukryte";

// The largest NAME.in read.
constexpr std::uintmax_t max_input_file_bytes = 16 << 20;

// Reads a task folder. An expected transcript longer than
// `max_expected_bytes` could never be matched, so it is refused. Fails with a
// message naming the folder or file at fault.
std::optional<Task> load_task(const std::filesystem::path& folder, std::uintmax_t max_expected_bytes, std::string& error);

// A NAME.in's lines as the command line reads them from standard input: split
// at LF, a final CR of each dropped, no line after a final LF.
std::vector<std::string> input_lines(std::string_view bytes);

} // namespace tarvik
