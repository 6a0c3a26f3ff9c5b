#include "grade/grader.h"

#include "analysis/messages.h"
#include "grade/parallel_for.h"
#include "text/source_file.h"
#include "text/text_codec.h"

#include <memory>

namespace tarvik {
namespace {

// Reads and checks one file; returns the program when it passed.
std::shared_ptr<const RunnableProgram> check_file(SubmissionResult& result, char separator)
{
    std::string bytes;
    std::string reason;
    if (!read_source_file(result.file, bytes, reason)) {
        result.failure = format_message(HostMessage::cannot_open_file, reason);
        return nullptr;
    }
    SourceCheck check = check_submission(decode_text(std::move(bytes)).text, separator);
    if (!check.program)
        result.check_line = std::move(check.last_report_line);
    return std::move(check.program);
}

Verdict verdict_of(RunEnd end)
{
    switch (end) {
    case RunEnd::finished: break;
    case RunEnd::runtime_error:
    case RunEnd::stopped: return Verdict::runtime_error;
    case RunEnd::input_ended: return Verdict::input_ended;
    case RunEnd::step_limit: return Verdict::step_limit;
    case RunEnd::time_limit: return Verdict::time_limit;
    case RunEnd::output_limit: return Verdict::output_limit;
    }
    return Verdict::ok;
}

CaseResult judge(const TaskCase& task_case, const CaseRun& run, CompareMode mode)
{
    CaseResult result;
    result.verdict = verdict_of(run.end);
    if (run.end != RunEnd::finished)
        return result;
    std::optional<Difference> difference = first_difference(task_case.expected, run.transcript, mode);
    if (!difference)
        return result;
    result.verdict = Verdict::wrong;
    if (!task_case.hidden)
        result.difference = std::move(difference);
    return result;
}

} // namespace

std::vector<SubmissionResult> grade(const Task& task, const std::vector<std::string>& files, const GradeOptions& options)
{
    std::vector<SubmissionResult> results(files.size());
    std::vector<std::shared_ptr<const RunnableProgram>> programs(files.size());
    parallel_for(files.size(), options.workers, [&](std::size_t k) {
        results[k].file = files[k];
        programs[k] = check_file(results[k], options.separator);
    });

    struct Job {
        std::size_t file;
        std::size_t task_case;
    };
    std::vector<Job> jobs;
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (!results[file].failure.empty())
            continue;
        const Verdict initial = programs[file] ? Verdict::ok : Verdict::syntax_error;
        results[file].cases.assign(task.cases.size(), CaseResult { initial, std::nullopt });
        if (programs[file])
            for (std::size_t c = 0; c < task.cases.size(); ++c)
                jobs.push_back({ file, c });
    }
    parallel_for(jobs.size(), options.workers, [&](std::size_t k) {
        const Job job = jobs[k];
        const TaskCase& task_case = task.cases[job.task_case];
        const CaseRun run = run_case(*programs[job.file], task_case.input, options.limits);
        results[job.file].cases[job.task_case] = judge(task_case, run, options.compare);
    });
    return results;
}

std::string grade_source(const Task& task, std::string source, const GradeOptions& options, const CaseSink& sink,
                         const std::atomic<bool>& stop)
{
    const SourceCheck check = check_submission(std::move(source), options.separator);
    if (!check.program) {
        for (std::size_t c = 0; c < task.cases.size() && !stop; ++c)
            sink(CaseReport { c, CaseResult { Verdict::syntax_error, std::nullopt }, {} });
        return check.last_report_line;
    }
    parallel_for(task.cases.size(), options.workers, [&](std::size_t c) {
        const TaskCase& task_case = task.cases[c];
        CaseRun run = run_case(*check.program, task_case.input, options.limits, &stop);
        if (run.end == RunEnd::stopped)
            return;
        CaseReport report { c, judge(task_case, run, options.compare), {} };
        if (!task_case.hidden)
            report.transcript = std::move(run.transcript);
        sink(std::move(report));
    });
    return {};
}

} // namespace tarvik
