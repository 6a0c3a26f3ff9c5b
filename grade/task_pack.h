#pragma once

#include "grade/task_source.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace tarvik {

// The largest task pack opened, in bytes.
constexpr std::uintmax_t max_pack_bytes = 64 << 20;
// The most members a task pack may hold.
constexpr std::size_t max_pack_members = 10000;

// A task pack: a .zip holding a task folder's files, at its root or in one
// top folder. Members are read only when asked for, never past the limit
// asked, whatever sizes the archive claims.
class TaskPack final : public TaskSource {
public:
    ~TaskPack() override;
    TaskPack(const TaskPack&) = delete;
    TaskPack& operator=(const TaskPack&) = delete;

    // Opens a pack; fails with a Polish message when the file is larger than
    // max_pack_bytes, is no zip, holds too many members, an encrypted one or
    // a name that is unsafe (absolute, with "..", with a control character).
    static std::unique_ptr<TaskPack> open(const std::filesystem::path& path, std::string& error);
    // The same for a pack's bytes held in memory; messages name it `path`.
    static std::unique_ptr<TaskPack> open_bytes(std::string bytes, const std::filesystem::path& path, std::string& error);

    std::optional<std::vector<std::string>> file_names(const std::string& folder, std::string& error) const override;
    bool has_folder(const std::string& folder) const override;
    Result<std::string> read(const std::string& name, std::uintmax_t limit) const override;
    std::string shown(const std::string& name) const override;
    std::vector<std::filesystem::path> files_read(const std::vector<std::string>& names) const override;

private:
    struct Archive;
    TaskPack(std::filesystem::path path, std::unique_ptr<Archive> archive);

    std::filesystem::path path_;
    std::unique_ptr<Archive> archive_;
    std::map<std::string, std::uint64_t> members_; // by name below the task's top
};

// True when a path names a task pack rather than a folder.
bool is_task_pack_path(const std::filesystem::path& path);

} // namespace tarvik
