#pragma once

#include "grade/task_draft.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The page's task editor hands the core its draft as fields "LENGTH:BYTES"
// (LENGTH in bytes): the pack's file name, the statement, the model solution,
// then for each case its name, its flags (two digits: hidden, has an expected
// output), its input and its expected output. Nullopt when malformed.
std::optional<TaskDraft> parse_task_draft(std::string_view encoded, std::string& shown);

// The copy of the draft checked as the desktop checks it before a save (see
// check_draft), as JSON: {"problems":["..."],"members":[{"name":"...","text":"..."}],"cases":N,"hidden":K},
// the members of the pack to write only when there are no problems. `copy`:
// 0 the teacher's, 1 the learners', 2 the learners' without hidden cases.
std::string task_draft_json(std::string_view encoded, int copy, char separator);

} // namespace tarvik
