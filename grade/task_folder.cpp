/*
 * Builds a Task from any TaskSource, and supplies the source that reads a folder on disk.
 * load_task adds the visible cases, then the hidden ones, then the statement; add_cases lists a
 * folder, pairs .in with .out by case name and reads each pair within its limits. The first
 * failure ends the load with one message, passed up through the error parameter. The names of the
 * files read gather in one list along the way, which the source finally turns into Task::files.
 */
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
    // Strictly longer, so a file called just ".in" or ".out" does not become a case with an empty
    // name.
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

// The case names of one folder, with the files each has.
std::optional<std::map<std::string, CaseFiles>> case_files(const TaskSource& source, const std::string& folder,
                                                           std::string& error)
{
    const std::optional<std::vector<std::string>> names = source.file_names(folder, error);
    if (!names)
        return std::nullopt;
    // The map joins 1.in and 1.out into one entry and sorts names as text, so case 10 comes before
    // case 2 whatever order the source lists them in. Files with other endings, such as the
    // statement, are passed over.
    std::map<std::string, CaseFiles> cases;
    for (const std::string& name : *names) {
        if (ends_with(name, in_suffix))
            cases[name.substr(0, name.size() - in_suffix.size())].has_in = true;
        else if (ends_with(name, out_suffix))
            cases[name.substr(0, name.size() - out_suffix.size())].has_out = true;
    }
    return cases;
}

// A task's file, read as a program file is: only a regular file, never past the limit.
bool read_task_file(const TaskSource& source, const std::string& name, std::uintmax_t limit, std::string& bytes,
                    const std::string& too_long, std::string& error)
{
    Result<std::string> read = source.read(name, limit);
    if (read) {
        bytes = std::move(*read);
        return true;
    }
    error = read.failure().too_large() ? too_long
                                     : format_message(HostMessage::cannot_open_file, source.shown(name) + ": " + failure_reason(read.failure()));
    return false;
}

// A file of text: no NUL byte.
bool read_text_file(const TaskSource& source, const std::string& name, std::uintmax_t limit, std::string& bytes,
                    const std::string& too_long, std::string& error)
{
    if (!read_task_file(source, name, limit, bytes, too_long, error))
        return false;
    if (bytes.find('\0') != std::string::npos) {
        error = format_message(HostMessage::expected_output_not_text, source.shown(name));
        return false;
    }
    return true;
}

// The .out file is required and must be text. A missing .in just means empty input, and NUL bytes
// are allowed in it, since it goes through read_task_file alone.
std::optional<TaskCase> read_case(const TaskSource& source, const std::string& folder, const std::string& name,
                                  const CaseFiles& files, std::uintmax_t max_expected_bytes, std::string& error)
{
    const std::string out_name = join_task_name(folder, name + std::string(out_suffix));
    const std::string in_name = join_task_name(folder, name + std::string(in_suffix));
    if (!files.has_out) {
        error = format_message(HostMessage::input_without_expected, source.shown(out_name), source.shown(in_name));
        return std::nullopt;
    }
    TaskCase task_case;
    const std::string too_long_output = format_message(HostMessage::expected_output_too_long, source.shown(out_name),
                                                       std::to_string(max_expected_bytes));
    if (!read_text_file(source, out_name, task_file_limit(out_name, max_expected_bytes), task_case.expected,
                        too_long_output, error))
        return std::nullopt;
    const std::string too_long_input = format_message(HostMessage::input_file_too_long, source.shown(in_name),
                                                      std::to_string(max_input_file_bytes));
    if (files.has_in
        && !read_task_file(source, in_name, task_file_limit(in_name, max_expected_bytes), task_case.input,
                           too_long_input, error))
        return std::nullopt;
    return task_case;
}

// The bytes a task holds so far.
std::uintmax_t task_bytes(const Task& task)
{
    std::uintmax_t bytes = task.statement.size();
    for (const TaskCase& task_case : task.cases)
        bytes += task_case.input.size() + task_case.expected.size();
    return bytes;
}

// Appends the cases of one folder, in name order, and the names of the files
// read; fails once they hold more than max_task_bytes with the others.
bool add_cases(Task& task, std::vector<std::string>& read, const TaskSource& source, const std::string& folder,
               bool hidden, std::uintmax_t max_expected_bytes, std::string& error)
{
    // Starts from what earlier calls added, so visible and hidden cases share one allowance: after
    // 200 MiB of visible cases, the hidden ones may hold 56 MiB.
    std::uintmax_t bytes = task_bytes(task);
    const auto cases = case_files(source, folder, error);
    if (!cases)
        return false;
    for (const auto& [name, files] : *cases) {
        std::optional<TaskCase> task_case = read_case(source, folder, name, files, max_expected_bytes, error);
        if (!task_case)
            return false;
        bytes += task_case->input.size() + task_case->expected.size();
        // Checked after each case rather than at the end, so reading stops with the first case
        // that goes over the limit.
        if (const auto problem = task_size_problem(source.shown(""), bytes)) {
            error = *problem;
            return false;
        }
        task_case->name = join_task_name(folder, name);
        task_case->hidden = hidden;
        read.push_back(join_task_name(folder, name + std::string(out_suffix)));
        if (files.has_in)
            read.push_back(join_task_name(folder, name + std::string(in_suffix)));
        task.cases.push_back(std::move(*task_case));
    }
    return true;
}

// The statement, when the task has one.
bool read_statement(Task& task, std::vector<std::string>& read, const TaskSource& source, std::string& error)
{
    const std::optional<std::vector<std::string>> names = source.file_names("", error);
    if (!names)
        return false;
    // A task without a statement is still a task: the text stays empty and nothing is added to
    // `read`.
    if (std::find(names->begin(), names->end(), statement_file) == names->end())
        return true;
    const std::string too_long = format_message(HostMessage::input_file_too_long, source.shown(statement_file),
                                                std::to_string(max_statement_bytes));
    // The 0 is never used, as task_file_limit answers for the statement before it looks at the
    // limit for expected output.
    if (!read_text_file(source, statement_file, task_file_limit(statement_file, 0), task.statement, too_long, error))
        return false;
    read.push_back(statement_file);
    return true;
}

// A task folder on disk; each file read only when it is a regular file.
class TaskFolder final : public TaskSource {
public:
    explicit TaskFolder(fs::path folder)
        : folder_(std::move(folder))
    {
    }

    std::optional<std::vector<std::string>> file_names(const std::string& folder, std::string& error) const override
    {
        std::error_code failure;
        fs::directory_iterator entries(path(folder), failure);
        std::vector<std::string> names;
        // The error_code forms report a folder that cannot be listed instead of throwing. An error
        // part way drops the names found so far, so a half-listed folder never passes for a
        // smaller task.
        for (; !failure && entries != fs::directory_iterator(); entries.increment(failure))
            names.push_back(entries->path().filename().string());
        if (failure) {
            error = format_message(HostMessage::cannot_read_task_folder, shown(folder) + ": " + failure.message());
            return std::nullopt;
        }
        return names;
    }

    bool has_folder(const std::string& folder) const override
    {
        std::error_code failure;
        return fs::is_directory(path(folder), failure);
    }

    Result<std::string> read(const std::string& name, std::uintmax_t limit) const override
    {
        return read_regular_file(path(name).string(), static_cast<std::size_t>(limit));
    }

    std::string shown(const std::string& name) const override { return path(name).string(); }

    std::vector<fs::path> files_read(const std::vector<std::string>& names) const override
    {
        std::vector<fs::path> paths;
        for (const std::string& name : names)
            paths.push_back(path(name));
        return paths;
    }

private:
    // Joining an empty name would add a trailing separator, so the top is returned as it is.
    fs::path path(const std::string& name) const { return name.empty() ? folder_ : folder_ / name; }

    fs::path folder_;
};

} // namespace

std::string join_task_name(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

std::optional<std::string> task_size_problem(const std::string& shown, std::uintmax_t bytes)
{
    // Exactly 256 MiB is still accepted; the shift below turns bytes into MiB for the message.
    if (bytes <= max_task_bytes)
        return std::nullopt;
    return format_message(HostMessage::task_too_large, shown, std::to_string(max_task_bytes >> 20));
}

// Decides by name alone which files belong to a task. At the top, 1.in and 1.out get their limits;
// below it only files directly in ukryte do, so other/1.in and ukryte/a/1.in get 0, as does
// wzorzec.cpp.
std::uintmax_t task_file_limit(std::string_view name, std::uintmax_t max_expected_bytes)
{
    if (name == statement_file)
        return max_statement_bytes;
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos && (name.substr(0, slash) != hidden_folder || name.find('/', slash + 1) != std::string_view::npos))
        return 0;
    if (ends_with(name, out_suffix))
        return max_expected_bytes;
    if (ends_with(name, in_suffix))
        return max_input_file_bytes;
    return 0;
}

std::string statement_title(std::string_view statement)
{
    std::string_view title = statement.substr(0, statement.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '#'; };
    while (!title.empty() && blank(title.front()))
        title.remove_prefix(1);
    // A # at the end is part of the title, so "# Praca w C#\r" gives "Praca w C#". This loop drops
    // only spaces, tabs and CRs, while the one above also drops the heading's marks.
    while (!title.empty() && (blank(title.back()) && title.back() != '#'))
        title.remove_suffix(1);
    return std::string(title);
}

std::unique_ptr<TaskSource> open_task_folder(const fs::path& folder) { return std::make_unique<TaskFolder>(folder); }

Result<Task> load_task(const TaskSource& source, std::uintmax_t max_expected_bytes)
{
    Task task;
    std::vector<std::string> read;
    std::string error;
    if (!add_cases(task, read, source, "", false, max_expected_bytes, error))
        return Failure { error };
    // The hidden folder is optional, so its presence is asked for first; listing a folder that is
    // not on disk would fail the whole load.
    if (source.has_folder(hidden_folder)
        && !add_cases(task, read, source, hidden_folder, true, max_expected_bytes, error))
        return Failure { error };
    // Tested only after both folders, so a task whose cases are all hidden is accepted.
    if (task.cases.empty())
        return Failure { format_message(HostMessage::task_without_cases, source.shown("")) };
    if (!read_statement(task, read, source, error))
        return Failure { error };
    task.files = source.files_read(read);
    return task;
}

// `line` is a view into the caller's bytes, so those must outlive it. From "3 4\r\n5" the calls
// give "3 4", then "5", then false; a lone LF gives one empty line.
bool take_input_line(std::string_view& rest, std::string_view& line)
{
    if (rest.empty())
        return false;
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // The last line may lack an LF; the min then keeps the cut from running one past the end.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return true;
}

} // namespace tarvik
