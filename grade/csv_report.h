#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"

#include <ostream>
#include <vector>

namespace tarvik {

// A row per case of every file (one row with the reason for a file that could
// not be read), records ending in CR LF.
void write_csv_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results);

} // namespace tarvik
