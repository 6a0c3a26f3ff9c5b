#pragma once

#include "grade/grader.h"
#include "grade/task_draft.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// What a teacher's check of a task folder or pack found.
struct TaskCheck {
    std::vector<std::string> problems; // in Polish, one a line; none for a good task
    std::size_t cases { 0 };
    std::size_t hidden { 0 };
    bool has_statement { false };
    bool has_model_solution { false };
};

// Reads the task as the grader does (every case with its .out, sizes within
// the limits), and finds what else is wrong: a case name with a control
// character, no statement, a model solution (wzorzec.cpp) that fails the
// check or a case.
TaskCheck check_task(const std::filesystem::path& path, const GradeOptions& options);
// The same for a source at hand; once `stop` is set the model solution's runs
// end soon, and what is found then is no verdict.
TaskCheck check_task(const TaskSource& source, const GradeOptions& options, const std::atomic<bool>& stop);

} // namespace tarvik
