#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarvik {

// `wiersz L: oczekiwano "E", otrzymano "A"`.
std::string difference_text(const Difference& difference);

// Per file "FILE: K/N", then a line for each case that did not pass.
void write_text_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results);

} // namespace tarvik
