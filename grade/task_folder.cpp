#include "grade/task_folder.h"

#include "analysis/messages.h"
#include "text/source_file.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view in_suffix = ".in";
constexpr std::string_view out_suffix = ".out";

struct CaseFiles {
    bool has_in { false };
    bool has_out { false };
};

bool ends_with(std::string_view name, std::string_view suffix)
{
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

std::string cannot_open(const fs::path& path, const std::string& reason)
{
    return format_message(HostMessage::cannot_open_file, path.string() + ": " + reason);
}

// The case names of one folder, with the files each has.
std::optional<std::map<std::string, CaseFiles>> case_files(const fs::path& folder, std::string& error)
{
    std::error_code failure;
    fs::directory_iterator entries(folder, failure);
    std::map<std::string, CaseFiles> cases;
    for (; !failure && entries != fs::directory_iterator(); entries.increment(failure)) {
        const std::string name = entries->path().filename().string();
        if (ends_with(name, in_suffix))
            cases[name.substr(0, name.size() - in_suffix.size())].has_in = true;
        else if (ends_with(name, out_suffix))
            cases[name.substr(0, name.size() - out_suffix.size())].has_out = true;
    }
    if (failure) {
        error = format_message(HostMessage::cannot_read_task_folder, folder.string() + ": " + failure.message());
        return std::nullopt;
    }
    return cases;
}

// A case's file, read as a program file is: only a regular file.
bool read_task_file(const fs::path& path, std::uintmax_t limit, std::string& bytes, const std::string& too_long,
                    std::string& error)
{
    Result<std::string> read = read_regular_file(path.string(), static_cast<std::size_t>(limit));
    if (read) {
        bytes = std::move(*read);
        return true;
    }
    error = read.failure().too_large ? too_long : cannot_open(path, read.reason());
    return false;
}

std::optional<TaskCase> read_case(const fs::path& folder, const std::string& name, const CaseFiles& files,
                                  std::uintmax_t max_expected_bytes, std::string& error)
{
    const fs::path out_path = folder / (name + std::string(out_suffix));
    const fs::path in_path = folder / (name + std::string(in_suffix));
    if (!files.has_out) {
        error = format_message(HostMessage::input_without_expected, out_path.string(), in_path.string());
        return std::nullopt;
    }
    TaskCase task_case;
    const std::string too_long_output
        = format_message(HostMessage::expected_output_too_long, out_path.string(), std::to_string(max_expected_bytes));
    if (!read_task_file(out_path, max_expected_bytes, task_case.expected, too_long_output, error))
        return std::nullopt;
    if (task_case.expected.find('\0') != std::string::npos) {
        error = format_message(HostMessage::expected_output_not_text, out_path.string());
        return std::nullopt;
    }
    const std::string too_long_input
        = format_message(HostMessage::input_file_too_long, in_path.string(), std::to_string(max_input_file_bytes));
    if (files.has_in && !read_task_file(in_path, max_input_file_bytes, task_case.input, too_long_input, error))
        return std::nullopt;
    return task_case;
}

// Appends the cases of one folder, in name order.
bool add_cases(Task& task, const fs::path& folder, bool hidden, std::uintmax_t max_expected_bytes, std::string& error)
{
    const auto cases = case_files(folder, error);
    if (!cases)
        return false;
    for (const auto& [name, files] : *cases) {
        std::optional<TaskCase> task_case = read_case(folder, name, files, max_expected_bytes, error);
        if (!task_case)
            return false;
        task_case->name = hidden ? std::string(hidden_folder) + "/" + name : name;
        task_case->hidden = hidden;
        task.files.push_back(folder / (name + std::string(out_suffix)));
        if (files.has_in)
            task.files.push_back(folder / (name + std::string(in_suffix)));
        task.cases.push_back(std::move(*task_case));
    }
    return true;
}

} // namespace

std::optional<Task> load_task(const fs::path& folder, std::uintmax_t max_expected_bytes, std::string& error)
{
    std::error_code failure;
    const fs::file_status status = fs::status(folder, failure);
    if (!fs::is_directory(status)) {
        const std::string reason = fs::exists(status) ? std::string(message_template(HostMessage::not_a_folder)) : failure.message();
        error = format_message(HostMessage::cannot_open_task_folder, folder.string() + ": " + reason);
        return std::nullopt;
    }
    Task task;
    if (!add_cases(task, folder, false, max_expected_bytes, error))
        return std::nullopt;
    const fs::path hidden = folder / hidden_folder;
    if (fs::is_directory(hidden, failure) && !add_cases(task, hidden, true, max_expected_bytes, error))
        return std::nullopt;
    if (task.cases.empty()) {
        error = format_message(HostMessage::task_without_cases, folder.string());
        return std::nullopt;
    }
    return task;
}

bool take_input_line(std::string_view& rest, std::string_view& line)
{
    if (rest.empty())
        return false;
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return true;
}

} // namespace tarvik
