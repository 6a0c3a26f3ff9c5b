/*
 * Presents a zip archive's listing as a task folder. take_listing must come first: it vets the
 * entries, finds the task's top and fills the index that the other methods look names up in.
 * Queries about names and folders are answered from that index alone, while read goes on to the
 * derived class's read_entry for the bytes. Sizes in the index are the archive's claims, so they
 * can rule a member out early but do not replace the limit passed on with each read.
 */
#include "grade/packed_task.h"

#include "analysis/messages.h"
#include "grade/task_folder.h"

#include <algorithm>
#include <set>

namespace tarvik {
namespace {

// Folders that archivers add beside the task's own files.
constexpr std::string_view archiver_folder = "__MACOSX";

bool unsafe_name(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return true;
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative, and so
    // below 0x20.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\')
            return true;
    // Compares whole path components, so "a/../b" is refused but "a..b" is not. The last component
    // has no slash after it, and min turns npos into the end of the name.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// The name below the task's top: the pack's root, or its one top folder when
// the root holds no case (a task may have hidden cases only).
std::string task_top(const std::vector<PackEntry>& entries)
{
    std::set<std::string> tops;
    for (const PackEntry& entry : entries) {
        if (entry.directory)
            continue;
        const std::string& name = entry.name;
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos) {
            // A case's output file at the root settles it: the root is the top, whatever folders
            // lie beside it. A file named just ".out" does not count.
            if (name.size() > 4 && name.ends_with(".out"))
                return "";
            continue;
        }
        const std::string folder = name.substr(0, slash);
        // Neither folder can be the task's own top. With "zad/1.out" and "__MACOSX/x" the set
        // holds only "zad/", which is returned; with two candidates, or none, the root is used.
        if (folder != archiver_folder && folder != hidden_folder)
            tops.insert(name.substr(0, slash + 1));
    }
    return tops.size() == 1 ? *tops.begin() : "";
}

} // namespace

std::string pack_error(const std::string& shown, const std::string& reason)
{
    return format_message(HostMessage::cannot_open_task_pack, shown, reason);
}

std::optional<std::string> pack_size_problem(std::uintmax_t bytes)
{
    if (bytes <= max_pack_bytes)
        return std::nullopt;
    // The shift turns bytes into MiB: 64 << 20 is shown as 64.
    return format_message(HostMessage::pack_too_large, std::to_string(max_pack_bytes >> 20));
}

std::optional<std::string> pack_count_problem(std::uint64_t members)
{
    if (members <= max_pack_members)
        return std::nullopt;
    return format_message(HostMessage::pack_too_many_members, std::to_string(max_pack_members));
}

bool PackedTask::take_listing(const std::vector<PackEntry>& entries, std::string& reason)
{
    if (const auto problem = pack_count_problem(entries.size())) {
        reason = *problem;
        return false;
    }
    // The whole listing is vetted before anything is stored, so a refused pack leaves the index
    // empty.
    for (const PackEntry& entry : entries) {
        if (unsafe_name(entry.name) || unsafe_name(entry.stored_name)) {
            reason = message_template(HostMessage::pack_unsafe_name);
            return false;
        }
        if (entry.encrypted) {
            reason = message_template(HostMessage::pack_encrypted);
            return false;
        }
    }
    const std::string top = task_top(entries);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const PackEntry& entry = entries[index];
        // Sizes are kept for directories and entries outside the top too, so that positions in
        // sizes_ stay equal to indexes in the listing.
        sizes_.push_back(entry.size);
        // With the top "zad/", "zad/1.in" is stored as "1.in". When a name occurs twice, emplace
        // keeps the first entry.
        if (!entry.directory && entry.name.starts_with(top))
            members_.emplace(entry.name.substr(top.size()), index);
    }
    return true;
}

std::optional<std::map<std::size_t, std::uintmax_t>> PackedTask::entries_to_read(std::uintmax_t max_expected_bytes,
                                                                                 std::string& error) const
{
    std::map<std::size_t, std::uintmax_t> entries;
    std::uintmax_t claimed = 0;
    for (const auto& [name, index] : members_) {
        const std::uintmax_t limit = task_file_limit(name, max_expected_bytes);
        if (limit > 0 && sizes_[index] <= limit) {
            entries.emplace(index, limit);
            claimed += sizes_[index];
        }
    }
    if (const auto problem = task_size_problem(shown(""), claimed)) {
        error = *problem;
        return std::nullopt;
    }
    return entries;
}

std::optional<std::vector<std::string>> PackedTask::file_names(const std::string& folder, std::string&) const
{
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> names;
    // Keeps direct children only: for the folder "a", "a/1.in" gives "1.in" and "a/b/1.in" is
    // skipped. An unknown folder gives an empty list, not an error.
    for (const auto& [name, index] : members_)
        if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos)
            names.push_back(name.substr(prefix.size()));
    return names;
}

bool PackedTask::has_folder(const std::string& folder) const
{
    const std::string prefix = folder + "/";
    // Names are sorted, so the first one not below the prefix has it if any does. Directory
    // entries are not in the index, so an empty folder is reported as absent.
    const auto next = members_.lower_bound(prefix);
    return next != members_.end() && next->first.starts_with(prefix);
}

Result<std::string> PackedTask::read(const std::string& name, std::uintmax_t limit) const
{
    const auto member = members_.find(name);
    if (member == members_.end())
        return Failure { std::string(message_template(HostMessage::pack_member_missing)) };
    // Refuses by the claimed size before unpacking; the limit is still passed on, since the claim
    // may be too low.
    if (sizes_[member->second] > limit)
        return Failure { {}, Failure::Kind::too_large, limit };
    return read_entry(member->second, limit);
}

std::string PackedTask::shown(const std::string& name) const { return shown_ + (name.empty() ? "" : ": " + name); }

} // namespace tarvik
