#pragma once

#include "grade/case_grading.h"
#include "grade/task_draft.h"

#include <string>
#include <vector>

namespace tarvik {

// What a pack of the draft's copy would be refused for, found without making
// the pack and without threads (for the page, which packs it itself): the
// draft's faults, then its files read as the grader reads a pack named
// `shown` (sizes, text), then, in the teacher's copy, the model solution's
// check and its run on every case, one after another. In Polish, one a line,
// worded as `tarvik task check` words them; none for a good copy.
std::vector<std::string> check_draft(const TaskDraft& draft, PackCopy copy, const std::string& shown,
                                     const GradeOptions& options);

} // namespace tarvik
