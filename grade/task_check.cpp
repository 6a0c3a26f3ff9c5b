/*
 * Examines a task as its author would want before handing it out, and gathers the problems as
 * messages in one TaskCheck. The task is loaded first, and a failure there ends the check, as
 * nothing else can be examined. Case names, the statement and the model solution follow, each
 * adding its problems without stopping the rest. The model solution goes through grade_source, the
 * same path that grades a single program text.
 */
#include "grade/task_check.h"

#include "analysis/messages.h"
#include "grade/task_open.h"
#include "grade/text_report.h"
#include "text/source_file.h"

#include <algorithm>
#include <mutex>

namespace tarvik {
namespace {

// The model solution's text, when the task has one; false with a problem when it cannot be read.
bool read_model_solution(const TaskSource& source, std::string& text, bool& present, TaskCheck& check)
{
    std::string error;
    const std::optional<std::vector<std::string>> names = source.file_names("", error);
    // Set before the file is read, so a model solution that exists but cannot be read still counts
    // as present in the result.
    present = names && std::find(names->begin(), names->end(), model_solution_file) != names->end();
    if (!present)
        return true;
    Result<std::string> read = source.read(model_solution_file, max_source_bytes);
    if (read) {
        text = std::move(*read);
        return true;
    }
    const std::string shown = source.shown(model_solution_file);
    check.problems.push_back(read.failure().too_large()
                                 ? format_message(HostMessage::model_solution_too_large, shown)
                                 : format_message(HostMessage::cannot_open_file, shown + ": " + failure_reason(read.failure())));
    return false;
}

void grade_model_solution(const Task& task, std::string text, const GradeOptions& options, TaskCheck& check,
                          const std::atomic<bool>& stop)
{
    std::mutex lock;
    std::vector<std::optional<CaseResult>> results(task.cases.size());
    // Reports arrive from several threads in any order, so each is put at its case's index under
    // the lock. grade_source returns only after its runs have ended, so the results are read below
    // without it.
    const std::string check_line = grade_source(task, std::move(text), options, [&](CaseReport report) {
        const std::lock_guard<std::mutex> guard(lock);
        results[report.task_case] = report.result;
    }, stop);
    // A failed check also reports a syntax error for the cases; returning here gives one problem
    // with the check's line instead of one for each case.
    if (!check_line.empty()) {
        check.problems.push_back(format_message(HostMessage::model_solution_fails_check, model_solution_file, check_line));
        return;
    }
    // Problems are listed in the task's order, not in the order the runs ended. A case without a
    // report, as after a stop, is listed with the verdict for a wrong answer.
    for (std::size_t i = 0; i < task.cases.size(); ++i)
        if (!results[i] || results[i]->verdict != Verdict::ok)
            check.problems.push_back(format_message(HostMessage::model_solution_fails_case, escaped_name(task.cases[i].name),
                                                    verdict_text(results[i] ? results[i]->verdict : Verdict::wrong)));
}

} // namespace

TaskCheck check_task(const std::filesystem::path& path, const GradeOptions& options)
{
    TaskCheck check;
    std::string error;
    const std::unique_ptr<TaskSource> source = open_task_source(path, error);
    if (!source) {
        check.problems.push_back(error);
        return check;
    }
    // Nothing sets this flag, so here the runs end by themselves or at the limits in the options.
    const std::atomic<bool> stop { false };
    return check_task(*source, options, stop);
}

TaskCheck check_task(const TaskSource& source, const GradeOptions& options, const std::atomic<bool>& stop)
{
    TaskCheck check;
    const Result<Task> task = load_task(source, options.limits.max_output_bytes);
    if (!task) {
        check.problems.push_back(task.reason());
        return check;
    }
    check.cases = task->cases.size();
    for (const TaskCase& task_case : task->cases) {
        // Adds 1 for a hidden case and 0 for a visible one.
        check.hidden += task_case.hidden;
        if (has_control_character(task_case.name))
            check.problems.push_back(format_message(HostMessage::case_name_control_character, escaped_name(task_case.name)));
    }
    check.has_statement = !task->statement.empty();
    if (!check.has_statement)
        check.problems.push_back(format_message(HostMessage::task_without_statement, statement_file));
    std::string model;
    // The call itself sets check.has_model_solution, so the flag must be tested after it. A task
    // without a model solution returns true with the flag false: no problem is added and nothing
    // is run.
    if (read_model_solution(source, model, check.has_model_solution, check) && check.has_model_solution)
        grade_model_solution(*task, std::move(model), options, check, stop);
    return check;
}

} // namespace tarvik
