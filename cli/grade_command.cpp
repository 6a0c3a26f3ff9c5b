/*
 * Grades programs against a task's tests and reports the results as text, and on request as CSV
 * and HTML. The arguments become a GradeRequest, the task is loaded, and the report paths are
 * compared with the inputs before any report file is opened. Only then does the grading run, and
 * its one list of results feeds each report. Errors before the grading return the usage status at
 * once, whereas a report that cannot be saved afterwards changes the status without stopping the
 * rest.
 */
#include "cli/grade_command.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"
#include "cli/option_value.h"
#include "cli/removed_on_signal.h"
#include "cli/standard_output.h"
#include "grade/csv_report.h"
#include "grade/grader.h"
#include "grade/html_report.h"
#include "grade/task_open.h"
#include "grade/parallel_for.h"
#include "grade/text_report.h"
#include "modules/locale_separator.h"
#include "text/safe_write.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

constexpr int exit_passed = exit_code(ExitStatus::success);
constexpr int exit_failed = exit_code(ExitStatus::failed);
constexpr int exit_usage = exit_code(ExitStatus::usage);

constexpr const char* usage =
    "Użycie: tarvik grade [OPCJE] KATALOG_ZADANIA PLIK...\n"
    "  --compare trailing|exact|whitespace  porównanie wyjścia (trailing)\n"
    "  --csv PLIK                           wyniki w pliku CSV\n"
    "  --html PLIK                          wyniki na stronie HTML\n"
    "  --timeout SEKUNDY                    limit czasu jednego testu (10)\n"
    "  --max-output BAJTY                   limit wyjścia jednego testu (1000000)\n"
    "  --max-steps N                        limit kroków jednego testu (10000000)\n";

// What the command line asked for. An empty csv_path or html_path means that the report is not
// wanted, which is why set_option refuses an empty value for either.
struct GradeRequest {
    std::string task_folder;
    std::vector<std::string> files;
    std::string csv_path;
    std::string html_path;
    GradeOptions options;
};

// Nothing for an unknown name, which set_option turns into an invalid value; names must match
// exactly, including case.
std::optional<CompareMode> compare_mode(std::string_view name)
{
    if (name == "trailing")
        return CompareMode::trailing;
    if (name == "exact")
        return CompareMode::exact;
    if (name == "whitespace")
        return CompareMode::whitespace;
    return std::nullopt;
}

// Sets one option from its value; false when the value is not one it takes.
bool set_option(GradeRequest& request, std::string_view name, std::string_view value)
{
    RunLimits& limits = request.options.limits;
    if (name == "--compare") {
        const std::optional<CompareMode> mode = compare_mode(value);
        if (mode)
            request.options.compare = *mode;
        return mode.has_value();
    }
    if (name == "--csv" || name == "--html") {
        (name == "--csv" ? request.csv_path : request.html_path) = value;
        return !value.empty();
    }
    if (name == "--timeout")
        return parse_positive(value, limits.timeout_seconds);
    if (name == "--max-output")
        return parse_positive(value, limits.max_output_bytes);
    // Reached for --max-steps, because parse_arguments lets through only names that is_option
    // knows. An option added there needs its own branch above, or its value would be stored as the
    // step limit.
    return parse_positive(value, limits.max_steps);
}

// Must list the same names as set_option handles; one missing here is reported as unknown before
// set_option is asked.
bool is_option(std::string_view name)
{
    for (const char* option : { "--compare", "--csv", "--html", "--timeout", "--max-output", "--max-steps" })
        if (name == option)
            return true;
    return false;
}

// Options may stand anywhere; "--" ends them.
std::optional<GradeRequest> parse_arguments(int argc, char** argv)
{
    GradeRequest request;
    std::vector<std::string> positional;
    bool options_ended = false;
    for (int k = 0; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // A lone "-" counts as a positional argument, and so does everything after "--", which
        // lets a file name begin with a dash.
        if (options_ended || argument.substr(0, 1) != "-" || argument == "-") {
            positional.emplace_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (!is_option(argument)) {
            std::cerr << format_message(HostMessage::unknown_option, argument) << '\n';
            return std::nullopt;
        } else if (k + 1 == argc) {
            std::cerr << format_message(HostMessage::missing_option_value, argument) << '\n';
            // The increment consumes the value, so argv[k] in the message below is already the
            // value and not the option. The value is taken whatever it looks like: "--csv --html T
            // P" sets the CSV path to "--html" and leaves T and P as positional arguments.
            return std::nullopt;
        } else if (!set_option(request, argument, argv[++k])) {
            std::cerr << format_message(HostMessage::invalid_option_value, argument, argv[k]) << '\n';
            return std::nullopt;
        }
    }
    // The first positional argument is the task and the others are programs, so at least two are
    // needed.
    if (positional.size() < 2) {
        std::cerr << message_template(HostMessage::grade_needs_files) << '\n';
        return std::nullopt;
    }
    request.task_folder = positional.front();
    request.files.assign(positional.begin() + 1, positional.end());
    return request;
}

// A report, written through a temporary file that is created before the
// grading, so that a path that cannot be written is found at once, and takes
// the report's place once it is whole.
class ReportFile {
public:
    // An empty path succeeds without creating anything, so the caller can open both reports
    // without asking which are wanted.
    bool open(const std::string& path)
    {
        path_ = path;
        if (path.empty())
            return true;
        if (!file_.open(path))
            return report_failure();
        // Registered only after the open succeeded, since the temporary path comes from the opened
        // file.
        removed_on_signal_.emplace(file_.temporary_path());
        return true;
    }

    bool wanted() const { return !path_.empty(); }

    bool write(const std::string& report)
    {
        // True also when no report was asked for. Commit runs only after a complete write, so a
        // failed write does not replace an existing report.
        if (path_.empty() || (file_.write(report) && file_.commit()))
            return true;
        return report_failure();
    }

private:
    bool report_failure()
    {
        std::cerr << format_message(HostMessage::cannot_save_file, path_ + ": " + file_.reason()) << '\n';
        return false;
    }

    std::string path_;
    SafeWrite file_;
    std::optional<RemovedOnSignal> removed_on_signal_; // of the temporary file
};

// Whether two paths name one file: by identity when both exist (so that ./x,
// a symbolic link and a hard link are the same file), else by the full path.
bool same_file(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // False both for two different files and when a path does not exist yet, as is usual for a new
    // report; the comparison of full paths below then decides.
    if (fs::equivalent(a, b, error))
        return true;
    std::error_code other_error;
    const fs::path full_a = fs::weakly_canonical(fs::absolute(a, error), error);
    const fs::path full_b = fs::weakly_canonical(fs::absolute(b, other_error), other_error);
    // Two new reports "out.csv" and "./out.csv" resolve to one full path and count as the same
    // file. A path that cannot be resolved counts as different.
    return !error && !other_error && full_a == full_b;
}

// A report must never replace what it reports on, nor the other report.
std::optional<std::string> report_clash(const GradeRequest& request, const Task& task)
{
    // Pairs each path with its option so that the message can name the option at fault.
    const std::pair<const char*, const std::string*> reports[]
        = { { "--csv", &request.csv_path }, { "--html", &request.html_path } };
    for (const auto& [option, path] : reports) {
        if (path->empty())
            continue;
        for (const std::string& file : request.files)
            if (same_file(*path, file))
                return format_message(HostMessage::report_over_program, option, *path, file);
        for (const fs::path& file : task.files)
            if (same_file(*path, file))
                return format_message(HostMessage::report_over_task_file, option, *path, file.string());
    }
    if (!request.csv_path.empty() && !request.html_path.empty() && same_file(request.csv_path, request.html_path))
        return format_message(HostMessage::reports_in_one_file, request.html_path);
    return std::nullopt;
}

// Writer is anything callable with a stream, the task and the results, so both plain functions and
// the lambda in grade_command fit. The whole text is built in memory before any of it is written
// out.
template <typename Writer>
std::string report_text(const Writer& writer, const Task& task, const std::vector<SubmissionResult>& results)
{
    std::ostringstream text;
    writer(text, task, results);
    return std::move(text).str();
}

// Each program must pass every case: with 5 cases, one result of 4 is enough for false. An empty
// list would give true, but parse_arguments insists on at least one program.
bool all_passed(const Task& task, const std::vector<SubmissionResult>& results)
{
    for (const SubmissionResult& result : results)
        if (result.passed() != static_cast<int>(task.cases.size()))
            return false;
    return true;
}

} // namespace

int grade_command(int argc, char** argv)
{
    std::optional<GradeRequest> request = parse_arguments(argc, argv);
    if (!request) {
        std::cerr << usage;
        return exit_usage;
    }
    // The limit from --max-output applies to loading the task as well as to the tests, so the
    // options must be parsed first.
    const Result<Task> task = load_task(request->task_folder, request->options.limits.max_output_bytes);
    if (!task) {
        std::cerr << task.reason() << '\n';
        return exit_usage;
    }
    // Needs the loaded task for its list of files, and must come before the reports are opened so
    // that a clash leaves nothing created.
    if (const std::optional<std::string> clash = report_clash(*request, *task)) {
        std::cerr << *clash << '\n';
        return exit_usage;
    }
    ReportFile csv;
    ReportFile html;
    // If the CSV report cannot be opened, the HTML one is not tried.
    if (!csv.open(request->csv_path) || !html.open(request->html_path))
        return exit_usage;

    request->options.separator = regional_separator();
    request->options.workers = all_cores();
    const std::vector<SubmissionResult> results = grade(*task, request->files, request->options);

    StandardOutput out;
    out.write(report_text(write_text_report, *task, results));
    // Flushed before the report files are written, so the results are passed on ahead of any
    // message about saving them.
    out.flush();
    // Starts from the grading and is overridden by a report that cannot be saved: if every test
    // passed but the CSV fails, 0 becomes 2, and the HTML report is still attempted.
    int status = all_passed(*task, results) ? exit_passed : exit_failed;
    if (csv.wanted() && !csv.write(report_text(write_csv_report, *task, results)))
        status = exit_usage;
    // The HTML writer also takes the task's folder, so the lambda supplies it and keeps the three
    // parameters that report_text passes.
    const auto html_report = [&](std::ostream& page, const Task& graded, const std::vector<SubmissionResult>& shown) {
        write_html_report(page, request->task_folder, graded, shown);
    };
    if (html.wanted() && !html.write(report_text(html_report, *task, results)))
        status = exit_usage;
    return out.finish(status);
}

} // namespace tarvik
