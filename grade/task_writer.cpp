/*
 * Writes a draft as a zip pack, and reads a folder or pack back into a draft. Saving goes through
 * memory: the pack is built as bytes, opened again with TaskPack, checked as a task and only then
 * written to disk, so a refused draft never reaches the path. A step that fails ends the save with
 * its reason in SavedPack::problems, which stays empty when the save succeeds. Loading reuses
 * load_task and adds the model solution, which a Task never holds.
 */
#include "grade/task_writer.h"

#include "analysis/messages.h"
#include "grade/task_open.h"
#include "grade/task_pack.h"
#include "text/safe_write.h"
#include "text/source_file.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace tarvik {
namespace {

// A zip written in memory with libzip; every member is deflated.
class ZipWriter {
public:
    ZipWriter()
    {
        zip_error_t error;
        zip_error_init(&error);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (source_)
            zip_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error);
        zip_error_fini(&error);
        if (!zip_)
            throw std::runtime_error("zip");
        // zip_close gives up the archive's hold on the source, and finish still has to read the
        // result from it, so the writer keeps a hold of its own until the destructor.
        zip_source_keep(source_);
    }
    ~ZipWriter()
    {
        if (zip_)
            zip_discard(zip_);
        zip_source_free(source_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // The bytes must outlive the writer's finish().
    void add(const std::string& name, const std::string& bytes)
    {
        zip_source_t* member = zip_source_buffer(zip_, bytes.data(), bytes.size(), 0);
        // Once added, the member belongs to the archive; until then it must be freed here. The
        // call also fails for a name already in the zip, as no overwrite flag is given.
        const zip_int64_t index = member ? zip_file_add(zip_, name.c_str(), member, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(member);
            throw std::runtime_error("zip");
        }
        zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }

    std::string finish()
    {
        const int closed = zip_close(zip_);
        if (closed != 0)
            throw std::runtime_error("zip");
        // A successful zip_close has freed the archive, so the destructor must not discard it
        // again. After a failed one the archive is still open, and zip_ stays set so that it is
        // discarded.
        zip_ = nullptr;
        std::string bytes;
        zip_stat_t stat;
        if (zip_source_stat(source_, &stat) != 0 || zip_source_open(source_) != 0)
            throw std::runtime_error("zip");
        bytes.resize(stat.size);
        const zip_int64_t got = zip_source_read(source_, bytes.data(), bytes.size());
        zip_source_close(source_);
        // A short read would yield a truncated pack, so it counts as a failure.
        if (got != static_cast<zip_int64_t>(bytes.size()))
            throw std::runtime_error("zip");
        return bytes;
    }

private:
    zip_source_t* source_ { nullptr };
    zip_t* zip_ { nullptr };
};

} // namespace

std::string task_pack_bytes(const TaskDraft& draft, PackCopy copy)
{
    // Declared before the writer, so the bytes outlive it: libzip reads them only when finish
    // closes the archive.
    const std::vector<PackMember> members = pack_members(draft, copy);
    ZipWriter zip;
    for (const PackMember& member : members)
        zip.add(member.name, member.bytes);
    return zip.finish();
}

Result<TaskDraft> load_draft(const std::filesystem::path& path, std::uintmax_t max_expected_bytes)
{
    std::string error;
    const std::unique_ptr<TaskSource> source = open_task_source(path, error);
    if (!source)
        return Failure { error };
    Result<Task> task = load_task(*source, max_expected_bytes);
    if (!task)
        return task.failure();
    TaskDraft draft;
    draft.statement = std::move(task->statement);
    const std::string hidden_prefix = std::string(hidden_folder) + "/";
    // A draft keeps the bare name beside the hidden flag, so ukryte/3 becomes 3; pack_members puts
    // the folder back.
    for (TaskCase& task_case : task->cases)
        draft.cases.push_back(DraftCase { task_case.hidden ? task_case.name.substr(hidden_prefix.size()) : task_case.name,
                                          task_case.hidden, std::move(task_case.input), std::move(task_case.expected) });
    std::string names_error;
    const auto names = source->file_names("", names_error);
    if (names && std::find(names->begin(), names->end(), model_solution_file) != names->end()) {
        Result<std::string> model = source->read(model_solution_file, max_source_bytes);
        if (!model)
            return Failure { format_message(HostMessage::cannot_open_file, source->shown(model_solution_file) + ": "
                                                                               + failure_reason(model.failure())) };
        draft.model_solution = std::move(*model);
    }
    return draft;
}

SavedPack save_task_pack(const std::filesystem::path& path, const TaskDraft& draft, PackCopy copy,
                         const GradeOptions& options, const std::atomic<bool>& stop)
{
    SavedPack saved;
    saved.problems = draft_problems(draft, copy);
    if (!saved.problems.empty())
        return saved;
    std::string bytes;
    try {
        bytes = task_pack_bytes(draft, copy);
    } catch (const std::runtime_error&) {
        saved.problems.push_back(format_message(HostMessage::cannot_save_task_pack, path.string(),
                                                message_template(HostMessage::pack_not_zip)));
        return saved;
    }
    std::string error;
    // The bytes are passed as a copy, since the same ones are written to disk below.
    const std::unique_ptr<TaskPack> pack = TaskPack::open_bytes(bytes, path, error);
    if (!pack) {
        saved.problems.push_back(error);
        return saved;
    }
    saved.check = check_task(*pack, options, stop);
    if (!saved.check.problems.empty()) {
        // Copied rather than moved, so saved.check keeps its own list.
        saved.problems = saved.check.problems;
        return saved;
    }
    const Result<Done> written = write_file_safely(path.string(), bytes);
    if (!written)
        saved.problems.push_back(format_message(HostMessage::cannot_save_task_pack, path.string(), written.reason()));
    return saved;
}

} // namespace tarvik
