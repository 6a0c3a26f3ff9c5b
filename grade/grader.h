#pragma once

#include "grade/case_grading.h"
#include "grade/case_runner.h"
#include "text/compare.h"
#include "grade/results.h"
#include "grade/task_folder.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {


// Checks every file once and runs each that passed on every case of the task,
// all in parallel. The results are in the order of the files and the cases,
// whatever the timing.
std::vector<SubmissionResult> grade(const Task& task, const std::vector<std::string>& files, const GradeOptions& options);

using CaseSink = std::function<void(CaseReport report)>;

// Checks one program text and runs it on every case of the task in parallel,
// handing each case's report to `sink` as the case ends: from the thread that
// ran it, in any order. Once `stop` is set the runs end soon, and the cases
// they were running are not reported. Returns the check report's last line
// when the check failed; every case is then reported as a syntax error.
std::string grade_source(const Task& task, std::string source, const GradeOptions& options, const CaseSink& sink,
                         const std::atomic<bool>& stop);

} // namespace tarvik
