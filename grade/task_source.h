#pragma once

#include "text/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Where a task's files come from: a folder, or a task pack (a .zip). Names
// are relative to the task's top and '/'-separated; "" is the top itself.
class TaskSource {
public:
    virtual ~TaskSource() = default;

    // The names of the files directly in `folder`, or nullopt with a message.
    virtual std::optional<std::vector<std::string>> file_names(const std::string& folder, std::string& error) const = 0;
    virtual bool has_folder(const std::string& folder) const = 0;
    // Reads a file of at most `limit` bytes; no more than that is ever held.
    virtual Result<std::string> read(const std::string& name, std::uintmax_t limit) const = 0;
    // How a message names the file or folder.
    virtual std::string shown(const std::string& name) const = 0;
    // The files on disk that a task read from here consists of.
    virtual std::vector<std::filesystem::path> files_read(const std::vector<std::string>& names) const = 0;
};

// "folder/name", or just name at the top.
std::string join_task_name(const std::string& folder, const std::string& name);

} // namespace tarvik
