#pragma once

#include "grade/task_folder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tarvik {

// The files of a task folder or pack (a .zip file), or nullptr with a message.
std::unique_ptr<TaskSource> open_task_source(const std::filesystem::path& path, std::string& error);
// Reads a task from a folder or a pack (see load_task of a TaskSource).
Result<Task> load_task(const std::filesystem::path& path, std::uintmax_t max_expected_bytes);

} // namespace tarvik
