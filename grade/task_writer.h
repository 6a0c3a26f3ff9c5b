#pragma once

#include "grade/task_check.h"
#include "grade/task_draft.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {

// The pack's bytes: a .zip with zadanie.md, NAME.in and NAME.out, ukryte/ and,
// in the teacher's copy, wzorzec.cpp.
std::string task_pack_bytes(const TaskDraft& draft, PackCopy copy);

// A task folder or pack read back as a draft to edit, its model solution
// included; fails with the reader's Polish message (a pack too large, a
// member that unpacks past its limit, a case without its .out, ...).
Result<TaskDraft> load_draft(const std::filesystem::path& path, std::uintmax_t max_expected_bytes);

struct SavedPack {
    std::vector<std::string> problems; // why nothing was written; none when it was
    TaskCheck check;                   // of the pack as written
};

// Makes the pack, checks it as `tarvik task check` does (the model solution
// on every case) and only when it is good writes it to `path` whole, through a
// safe write: a failed save leaves the file there as it was.
SavedPack save_task_pack(const std::filesystem::path& path, const TaskDraft& draft, PackCopy copy,
                         const GradeOptions& options, const std::atomic<bool>& stop);

} // namespace tarvik
