#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One field of an RFC 4180 record: quoted, with quotes doubled, when it holds
// a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view text);

// A row per case of every file (one row with the reason for a file that could
// not be read), records ending in CR LF.
void write_csv_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results);

} // namespace tarvik
