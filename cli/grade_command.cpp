#include "cli/grade_command.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"
#include "modules/locale_separator.h"
#include "cli/option_value.h"
#include "grade/csv_report.h"
#include "grade/grader.h"
#include "grade/html_report.h"
#include "grade/parallel_for.h"
#include "grade/text_report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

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

struct GradeRequest {
    std::string task_folder;
    std::vector<std::string> files;
    std::string csv_path;
    std::string html_path;
    GradeOptions options;
};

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
    return parse_positive(value, limits.max_steps);
}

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
        if (options_ended || argument.substr(0, 1) != "-" || argument == "-") {
            positional.emplace_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (!is_option(argument)) {
            std::cerr << format_message(HostMessage::unknown_option, argument) << '\n';
            return std::nullopt;
        } else if (k + 1 == argc) {
            std::cerr << format_message(HostMessage::missing_option_value, argument) << '\n';
            return std::nullopt;
        } else if (!set_option(request, argument, argv[++k])) {
            std::cerr << format_message(HostMessage::invalid_option_value, argument, argv[k]) << '\n';
            return std::nullopt;
        }
    }
    if (positional.size() < 2) {
        std::cerr << message_template(HostMessage::grade_needs_files) << '\n';
        return std::nullopt;
    }
    request.task_folder = positional.front();
    request.files.assign(positional.begin() + 1, positional.end());
    return request;
}

// A report file, opened before the grading so that a bad path is found at once.
class ReportFile {
public:
    bool open(const std::string& path)
    {
        path_ = path;
        if (path.empty())
            return true;
        stream_.open(path, std::ios::binary | std::ios::trunc);
        return report_failure();
    }

    std::ostream* stream() { return path_.empty() ? nullptr : &stream_; }

    bool close()
    {
        if (path_.empty())
            return true;
        stream_.close();
        return report_failure();
    }

private:
    bool report_failure()
    {
        if (stream_)
            return true;
        std::cerr << format_message(HostMessage::cannot_save_file, path_ + ": " + std::strerror(errno)) << '\n';
        return false;
    }

    std::string path_;
    std::ofstream stream_;
};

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
    std::string error;
    const std::optional<Task> task = load_task(request->task_folder, request->options.limits.max_output_bytes, error);
    if (!task) {
        std::cerr << error << '\n';
        return exit_usage;
    }
    ReportFile csv;
    ReportFile html;
    if (!csv.open(request->csv_path) || !html.open(request->html_path))
        return exit_usage;

    std::ios::sync_with_stdio(false);
    request->options.separator = regional_separator();
    request->options.workers = all_cores();
    const std::vector<SubmissionResult> results = grade(*task, request->files, request->options);

    write_text_report(std::cout, *task, results);
    std::cout.flush();
    if (std::ostream* out = csv.stream())
        write_csv_report(*out, *task, results);
    if (std::ostream* out = html.stream())
        write_html_report(*out, request->task_folder, *task, results);
    if (!csv.close() || !html.close())
        return exit_usage;
    return all_passed(*task, results) ? exit_passed : exit_failed;
}

} // namespace tarvik
