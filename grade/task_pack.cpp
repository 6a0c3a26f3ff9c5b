#include "grade/task_pack.h"

#include "analysis/messages.h"
#include "grade/task_folder.h"
#include "text/source_file.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Folders that archivers add beside the task's own files.
constexpr std::string_view archiver_folder = "__MACOSX";

bool unsafe_name(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return true;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\')
            return true;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

std::string pack_error(const fs::path& path, std::string_view reason)
{
    return format_message(HostMessage::cannot_open_task_pack, path.string(), reason);
}

std::string pack_error(const fs::path& path, HostMessage reason, std::string_view detail = {})
{
    return pack_error(path, format_message(reason, detail));
}

// The name below the task's top: the pack's root, or its one top folder when
// the root holds no case (a task may have hidden cases only).
std::string task_top(const std::vector<std::string>& names)
{
    std::set<std::string> tops;
    for (const std::string& name : names) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos) {
            if (name.size() > 4 && name.ends_with(".out"))
                return "";
            continue;
        }
        const std::string folder = name.substr(0, slash);
        if (folder != archiver_folder && folder != hidden_folder)
            tops.insert(name.substr(0, slash + 1));
    }
    return tops.size() == 1 ? *tops.begin() : "";
}

} // namespace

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
    : path_(std::move(path))
    , archive_(std::move(archive))
{
}

TaskPack::~TaskPack() = default;

std::unique_ptr<TaskPack> TaskPack::open(const fs::path& path, std::string& error)
{
    Result<std::string> read = read_regular_file(path.string(), static_cast<std::size_t>(max_pack_bytes));
    if (!read) {
        error = read.failure().too_large() ? pack_error(path, HostMessage::pack_too_large, std::to_string(max_pack_bytes >> 20))
                                         : pack_error(path, failure_reason(read.failure()));
        return nullptr;
    }
    return open_bytes(std::move(*read), path, error);
}

std::unique_ptr<TaskPack> TaskPack::open_bytes(std::string bytes, const fs::path& path, std::string& error)
{
    if (bytes.size() > max_pack_bytes) {
        error = pack_error(path, HostMessage::pack_too_large, std::to_string(max_pack_bytes >> 20));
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
        if (source)
            zip_source_free(source);
        error = pack_error(path, HostMessage::pack_not_zip);
        return nullptr;
    }
    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > max_pack_members) {
        error = pack_error(path, HostMessage::pack_too_many_members, std::to_string(max_pack_members));
        return nullptr;
    }
    std::vector<std::string> names;
    std::vector<zip_uint64_t> files;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive->zip, index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            error = pack_error(path, HostMessage::pack_not_zip);
            return nullptr;
        }
        const std::string name = stat.name;
        // As stored: a legacy code page would turn control characters into symbols.
        const char* stored = zip_get_name(archive->zip, index, ZIP_FL_ENC_RAW);
        if (unsafe_name(name) || !stored || unsafe_name(stored)) {
            error = pack_error(path, HostMessage::pack_unsafe_name);
            return nullptr;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            error = pack_error(path, HostMessage::pack_encrypted);
            return nullptr;
        }
        if (name.back() == '/')
            continue;
        names.push_back(name);
        files.push_back(index);
    }
    std::unique_ptr<TaskPack> pack(new TaskPack(path, std::move(archive)));
    const std::string top = task_top(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].starts_with(top))
            pack->members_.emplace(names[i].substr(top.size()), files[i]);
    return pack;
}

std::optional<std::vector<std::string>> TaskPack::file_names(const std::string& folder, std::string&) const
{
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> names;
    for (const auto& [name, index] : members_)
        if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos)
            names.push_back(name.substr(prefix.size()));
    return names;
}

bool TaskPack::has_folder(const std::string& folder) const
{
    const std::string prefix = folder + "/";
    const auto next = members_.lower_bound(prefix);
    return next != members_.end() && next->first.starts_with(prefix);
}

Result<std::string> TaskPack::read(const std::string& name, std::uintmax_t limit) const
{
    const auto member = members_.find(name);
    if (member == members_.end())
        return Failure { std::string(message_template(HostMessage::pack_member_missing)) };
    const Failure too_large { {}, Failure::Kind::too_large, limit };
    zip_stat_t stat;
    if (zip_stat_index(archive_->zip, member->second, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        return too_large;
    zip_file_t* file = zip_fopen_index(archive_->zip, member->second, 0);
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

std::string TaskPack::shown(const std::string& name) const
{
    return path_.string() + (name.empty() ? "" : ": " + name);
}

std::vector<fs::path> TaskPack::files_read(const std::vector<std::string>&) const { return { path_ }; }

bool is_task_pack_path(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zip";
}

} // namespace tarvik
