#pragma once

#include "grade/task_check.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A task as a teacher writes it, before it is a pack.
struct DraftCase {
    std::string name; // without ukryte/
    bool hidden { false };
    std::string input;
    std::optional<std::string> expected; // none until written or filled in
};

struct TaskDraft {
    std::string statement;          // zadanie.md: the title on the first line, then Markdown
    std::vector<DraftCase> cases;
    std::string model_solution;     // wzorzec.cpp; none when empty
};

// Which copy of a task is written: the teacher's whole, or the learners', never
// with the model solution and, when asked, without the hidden cases, whose
// inputs would be of no use without their expected outputs.
enum class PackCopy { teacher, learners, learners_without_hidden };

// What stops a draft from being a task, in Polish, one a line: a statement
// over the limit, no case, a case without a name, with an unsafe or repeated
// name, or without its expected output.
std::vector<std::string> draft_problems(const TaskDraft& draft, PackCopy copy);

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
