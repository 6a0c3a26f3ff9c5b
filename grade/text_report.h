#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// `wiersz L: oczekiwano "E", otrzymano "A"`.
std::string difference_text(const Difference& difference);

// A name as the text report writes it: control characters as \n, \t or
// \xHH, so that a name can never begin a line of its own.
std::string escaped_name(std::string_view name);

// Per file "FILE: K/N", then a line for each case that did not pass.
void write_text_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results);

} // namespace tarvik
