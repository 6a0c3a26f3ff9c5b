#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Text with &, <, > and " written as HTML references.
std::string html_escaped(std::string_view text);

// One self-contained page: a table of files by cases, each result coloured
// by kind, with the first differing line of a visible case that is wrong.
void write_html_report(std::ostream& out, std::string_view task_name, const Task& task,
                       const std::vector<SubmissionResult>& results);

} // namespace tarvik
