#pragma once

#include "grade/case_runner.h"
#include "text/compare.h"
#include "grade/results.h"
#include "grade/task_folder.h"

#include <atomic>
#include <optional>

namespace tarvik {

struct GradeOptions {
    CompareMode compare { CompareMode::trailing };
    RunLimits limits;
    char separator { '.' }; // the decimal separator of the runs
    unsigned workers { 1 }; // threads that check and run at once
};

// The verdict of a run that ended so, before its output is compared.
Verdict verdict_of(RunEnd end);

// A run the memory does not suffice for: a run-time error of that case alone.
extern const CaseResult out_of_memory_result;

// A case's run and result; the run is kept in `kept` when given. A hidden
// case's result holds no difference.
CaseResult run_and_judge(const RunnableProgram& program, const TaskCase& task_case, const GradeOptions& options,
                         CaseRun* kept = nullptr, const std::atomic<bool>* stop = nullptr);

// The report of one case of the task: its result and, for a visible case that
// failed, the first difference and the output around it. Nullopt when `stop`
// ended the run.
std::optional<CaseReport> grade_case(const RunnableProgram& program, const Task& task, std::size_t task_case,
                                     const GradeOptions& options, const std::atomic<bool>* stop = nullptr);

} // namespace tarvik
