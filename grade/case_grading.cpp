/*
 * Turns a run of a program on one task case into a result and, for showing, into a report.
 * run_and_judge() runs the case, maps its end to a verdict and has the transcript compared only if
 * the run finished. grade_case() builds on it and keeps the run to quote its output. Memory
 * running out in run_and_judge() becomes a result instead of an exception.
 */
#include "grade/case_grading.h"

#include "grade/excerpt.h"

#include <new>

namespace tarvik {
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
    // Provisional: judge() may still turn it into wrong.
    return Verdict::ok;
}

namespace {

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

const CaseResult out_of_memory_result { Verdict::runtime_error, std::nullopt, true };

CaseResult run_and_judge(const RunnableProgram& program, const TaskCase& task_case, const GradeOptions& options,
                         CaseRun* kept, const std::atomic<bool>* stop)
{
    try {
        CaseRun run = run_case(program, task_case.input, options.limits, stop);
        CaseResult result = judge(task_case, run, options.compare);
        // Moved out only now, as judging reads the transcript.
        if (kept)
            *kept = std::move(run);
        return result;
    } catch (const std::bad_alloc&) {
        return out_of_memory_result;
    }
}

std::optional<CaseReport> grade_case(const RunnableProgram& program, const Task& task, std::size_t task_case,
                                     const GradeOptions& options, const std::atomic<bool>* stop)
{
    const TaskCase& shown = task.cases[task_case];
    CaseRun run;
    CaseReport report { task_case, run_and_judge(program, shown, options, &run, stop), std::nullopt, {} };
    if (run.end == RunEnd::stopped)
        return std::nullopt;
    // After a bad_alloc the run is still the default one, finished with no output, so there is
    // nothing to compare or quote.
    if (!shown.hidden && report.result.verdict != Verdict::ok && !report.result.out_of_memory) {
        report.difference = first_difference(shown.expected, run.transcript, options.compare);
        report.output = excerpt_around(run.transcript, report.difference ? report.difference->line : 1);
    }
    return report;
}

} // namespace tarvik
