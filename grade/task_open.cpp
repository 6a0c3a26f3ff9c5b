/*
 * Picks the reader for a path, a zip pack or a folder, and loads a task through it, so callers
 * need not know which they have.
 */
#include "grade/task_open.h"

#include "analysis/messages.h"
#include "grade/task_pack.h"

namespace tarvik {

namespace fs = std::filesystem;

std::unique_ptr<TaskSource> open_task_source(const fs::path& path, std::string& error)
{
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    // Both tests are needed: a folder named x.zip is still opened as a folder.
    if (fs::is_regular_file(status) && is_task_pack_path(path))
        return TaskPack::open(path, error);
    if (!fs::is_directory(status)) {
        // When nothing is there, the system's own message says why.
        const std::string reason
            = fs::exists(status) ? std::string(message_template(HostMessage::not_a_folder_or_pack)) : failure.message();
        error = format_message(HostMessage::cannot_open_task_folder, path.string() + ": " + reason);
        return nullptr;
    }
    return open_task_folder(path);
}

Result<Task> load_task(const fs::path& path, std::uintmax_t max_expected_bytes)
{
    std::string error;
    const std::unique_ptr<TaskSource> source = open_task_source(path, error);
    if (!source)
        return Failure { error };
    return load_task(*source, max_expected_bytes);
}

} // namespace tarvik
