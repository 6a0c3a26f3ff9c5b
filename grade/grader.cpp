#include "grade/grader.h"

#include "analysis/messages.h"
#include "grade/parallel_for.h"
#include "text/source_file.h"
#include "text/text_codec.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

namespace tarvik {
namespace {

// A FILE while its cases run: read and checked once, before its first case
// runs, and freed by the last case to end, so that only the files whose cases
// run now (or soon) are held.
struct Submission {
    std::once_flag checked;
    std::shared_ptr<const RunnableProgram> program; // null when the file failed
    std::atomic<std::size_t> cases_left { 0 };
};

// Reads and checks one file, and sets its cases' initial results.
void check_file(SubmissionResult& result, Submission& submission, std::size_t cases, char separator)
{
    Result<std::string> bytes = read_source_file(result.file);
    if (!bytes) {
        result.failure = format_message(HostMessage::cannot_open_file, failure_reason(bytes.failure()));
        return;
    }
    try {
        SourceCheck check = check_submission(decode_text(std::move(*bytes)).text, separator);
        result.cases.assign(cases, CaseResult { check.program ? Verdict::ok : Verdict::syntax_error, std::nullopt });
        result.check_line = std::move(check.last_report_line);
        submission.program = std::move(check.program);
    } catch (const std::bad_alloc&) {
        result.cases.assign(cases, out_of_memory_result);
    }
}

} // namespace

std::vector<SubmissionResult> grade(const Task& task, const std::vector<std::string>& files, const GradeOptions& options)
{
    const std::size_t cases = task.cases.size();
    std::vector<SubmissionResult> results(files.size());
    std::vector<Submission> submissions(files.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        results[file].file = files[file];
        submissions[file].cases_left = cases;
    }
    // The files in turn, each checked a few files ahead of its cases, so that
    // the cases seldom wait for a check and few files are held at once.
    struct Job {
        std::size_t file;
        std::optional<std::size_t> task_case; // none: the check
    };
    const std::size_t ahead = std::max(options.workers, 1u);
    std::vector<Job> jobs;
    for (std::size_t file = 0; file < std::min(ahead, files.size()); ++file)
        jobs.push_back({ file, std::nullopt });
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (file + ahead < files.size())
            jobs.push_back({ file + ahead, std::nullopt });
        for (std::size_t task_case = 0; task_case < cases; ++task_case)
            jobs.push_back({ file, task_case });
    }
    parallel_for(jobs.size(), options.workers, [&](std::size_t k) {
        const Job job = jobs[k];
        Submission& submission = submissions[job.file];
        std::call_once(submission.checked, check_file, std::ref(results[job.file]), std::ref(submission), cases,
                       options.separator);
        if (!job.task_case)
            return;
        if (submission.program)
            results[job.file].cases[*job.task_case] = run_and_judge(*submission.program, task.cases[*job.task_case], options);
        if (--submission.cases_left == 0)
            submission.program.reset();
    });
    return results;
}

std::string grade_source(const Task& task, std::string source, const GradeOptions& options, const CaseSink& sink,
                         const std::atomic<bool>& stop)
{
    SourceCheck check;
    try {
        check = check_submission(std::move(source), options.separator);
    } catch (const std::bad_alloc&) {
        for (std::size_t c = 0; c < task.cases.size() && !stop; ++c)
            sink(CaseReport { c, out_of_memory_result, std::nullopt, {} });
        return {};
    }
    if (!check.program) {
        for (std::size_t c = 0; c < task.cases.size() && !stop; ++c)
            sink(CaseReport { c, CaseResult { Verdict::syntax_error, std::nullopt }, std::nullopt, {} });
        return check.last_report_line;
    }
    parallel_for(task.cases.size(), options.workers, [&](std::size_t c) {
        if (std::optional<CaseReport> report = grade_case(*check.program, task, c, options, &stop))
            sink(std::move(*report));
    });
    return {};
}

} // namespace tarvik
