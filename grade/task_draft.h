#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// True for a name that holds a control character, which no case may.
bool has_control_character(std::string_view name);

// A task as a teacher writes it, before it is a pack.
struct DraftCase {
    std::string name; // without ukryte/
    bool hidden { false };
    std::string input;
    std::optional<std::string> expected; // none until written or filled in

    friend bool operator==(const DraftCase&, const DraftCase&) = default;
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

// True when the copy holds the case.
bool kept_in(const DraftCase& task_case, PackCopy copy);

// What stops a draft from being a task, in Polish, one a line: a statement
// over the limit, no case, a case without a name, with an unsafe or repeated
// name, or without its expected output.
std::vector<std::string> draft_problems(const TaskDraft& draft, PackCopy copy);

// A file of a task's pack: its name below the pack's root and its bytes.
struct PackMember {
    std::string name;
    std::string bytes;
};

// The files of the copy, in this order: zadanie.md, NAME.in and NAME.out of
// each case kept (a hidden one in ukryte/) and, in the teacher's copy,
// wzorzec.cpp when there is a model solution. Every host packs these.
std::vector<PackMember> pack_members(const TaskDraft& draft, PackCopy copy);

} // namespace tarvik
