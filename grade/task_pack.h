#pragma once

#include "grade/packed_task.h"

#include <filesystem>
#include <memory>

namespace tarvik {

// A task pack on disk or in memory, read with libzip.
class TaskPack final : public PackedTask {
public:
    ~TaskPack() override;
    TaskPack(const TaskPack&) = delete;
    TaskPack& operator=(const TaskPack&) = delete;

    // Opens a pack; fails with a Polish message when the file is larger than
    // max_pack_bytes, is no zip, or its listing is refused (PackedTask).
    static std::unique_ptr<TaskPack> open(const std::filesystem::path& path, std::string& error);
    // The same for a pack's bytes held in memory; messages name it `path`.
    static std::unique_ptr<TaskPack> open_bytes(std::string bytes, const std::filesystem::path& path, std::string& error);

    std::vector<std::filesystem::path> files_read(const std::vector<std::string>& names) const override;

private:
    struct Archive;
    TaskPack(std::filesystem::path path, std::unique_ptr<Archive> archive);
    Result<std::string> read_entry(std::size_t index, std::uintmax_t limit) const override;

    std::filesystem::path path_;
    std::unique_ptr<Archive> archive_;
};

// True when a path names a task pack rather than a folder.
bool is_task_pack_path(const std::filesystem::path& path);

} // namespace tarvik
