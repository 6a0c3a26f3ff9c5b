/*
 * Reads a task pack through libzip, from a file or from bytes in memory. open only reads the file
 * and hands its bytes to open_bytes, which checks the size, the zip structure and the entry count,
 * then describes each entry and lets take_listing accept or refuse the whole list before a
 * TaskPack is returned. Contents are unpacked later, one entry at a time, by read_entry, which
 * holds to its caller's limit.
 */
#include "grade/task_pack.h"

#include "analysis/messages.h"
#include "grade/task_folder.h"
#include "text/source_file.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

std::string refusal(const fs::path& path, HostMessage reason)
{
    return pack_error(path.string(), std::string(message_template(reason)));
}

} // namespace

// libzip reads straight from `bytes` without a copy, so the string must keep its place while the
// archive is open. Living on the heap, it stays put when the unique_ptr moves, and the destructor
// discards the archive before the string goes.
struct TaskPack::Archive {
    std::string bytes;
    zip_t* zip { nullptr };
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

TaskPack::TaskPack(fs::path path, std::unique_ptr<Archive> archive)
    : PackedTask(path.string())
    , path_(std::move(path))
    , archive_(std::move(archive))
{
}

// Defined here because unique_ptr needs the full Archive to delete it.
TaskPack::~TaskPack() = default;

std::unique_ptr<TaskPack> TaskPack::open(const fs::path& path, std::string& error)
{
    Result<std::string> read = read_regular_file(path.string(), static_cast<std::size_t>(max_pack_bytes));
    if (!read) {
        // The read gives no size for a file that is too large, so one byte over the limit is used
        // to get the message.
        error = pack_error(path.string(), read.failure().too_large() ? *pack_size_problem(max_pack_bytes + 1)
                                                                      : failure_reason(read.failure()));
        return nullptr;
    }
    return open_bytes(std::move(*read), path, error);
}

std::unique_ptr<TaskPack> TaskPack::open_bytes(std::string bytes, const fs::path& path, std::string& error)
{
    if (const auto problem = pack_size_problem(bytes.size())) {
        error = pack_error(path.string(), *problem);
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    zip_error_t zip_error;
    zip_error_init(&zip_error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zip_error);
    if (source)
        archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zip_error);
    zip_error_fini(&zip_error);
    if (!archive->zip) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        if (source)
            zip_source_free(source);
        error = refusal(path, HostMessage::pack_not_zip);
        return nullptr;
    }
    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    // A negative count is turned into one past the limit, so that it is refused before the loop
    // casts it to unsigned.
    if (const auto problem = pack_count_problem(count < 0 ? max_pack_members + 1 : static_cast<std::uint64_t>(count))) {
        error = pack_error(path.string(), *problem);
        return nullptr;
    }
    std::vector<PackEntry> entries;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        const char* stored = zip_get_name(archive->zip, index, ZIP_FL_ENC_RAW);
        if (zip_stat_index(archive->zip, index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            error = refusal(path, HostMessage::pack_not_zip);
            return nullptr;
        }
        PackEntry entry;
        entry.name = stat.name;
        entry.stored_name = stored ? stored : "";
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        // Entries keep the archive's order with none skipped, so a place in the list is also the
        // index libzip uses.
        entries.push_back(std::move(entry));
    }
    std::unique_ptr<TaskPack> pack(new TaskPack(path, std::move(archive)));
    std::string reason;
    if (!pack->take_listing(entries, reason)) {
        error = pack_error(path.string(), reason);
        return nullptr;
    }
    return pack;
}

Result<std::string> TaskPack::read_entry(std::size_t index, std::uintmax_t limit) const
{
    const Failure too_large { {}, Failure::Kind::too_large, limit };
    zip_file_t* file = zip_fopen_index(archive_->zip, index, 0);
    if (!file)
        return Failure { std::string(message_template(HostMessage::pack_member_unreadable)) };
    // The claimed size may lie: read one chunk past the limit at most.
    std::string bytes;
    std::optional<Failure> failure;
    char chunk[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            failure = Failure { std::string(message_template(HostMessage::pack_member_corrupt)) };
            break;
        }
        if (got == 0)
            break;
        // Tested before appending, so `bytes` never passes the limit. With a limit of 100000, a
        // first full chunk of 65536 is kept and a second would make 131072, which is refused.
        if (bytes.size() + static_cast<std::uintmax_t>(got) > limit) {
            failure = too_large;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    if (failure)
        return *failure;
    return bytes;
}

std::vector<fs::path> TaskPack::files_read(const std::vector<std::string>&) const { return { path_ }; }

bool is_task_pack_path(const fs::path& path)
{
    std::string extension = path.extension().string();
    // The extension is compared in lower case, so Suma.ZIP counts too. tolower is undefined for
    // negative values other than EOF, hence the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zip";
}

} // namespace tarvik
