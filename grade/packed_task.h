#pragma once

#include "grade/task_source.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The largest task pack opened, in bytes.
constexpr std::uintmax_t max_pack_bytes = 64 << 20;
// The most members a task pack may hold.
constexpr std::size_t max_pack_members = 10000;

// A member of a task pack as its archive lists it, before anything is unpacked.
struct PackEntry {
    std::string name;        // as decoded
    std::string stored_name; // as stored: a legacy code page could turn control characters into symbols
    bool encrypted { false };
    bool directory { false };
    std::uint64_t size { 0 }; // unpacked, as the archive claims
};

// "Nie można otworzyć paczki zadania PACK: REASON".
std::string pack_error(const std::string& shown, const std::string& reason);
// Why a pack of this many bytes is refused, or nullopt.
std::optional<std::string> pack_size_problem(std::uintmax_t bytes);
// Why a pack of this many members is refused, or nullopt.
std::optional<std::string> pack_count_problem(std::uint64_t members);

// A task pack: a .zip holding a task folder's files, at its root or in one
// top folder. The listing is vetted when it is opened; members are read only
// when asked for, by the archive's reader, never past the limit asked,
// whatever sizes the archive claims.
class PackedTask : public TaskSource {
public:
    std::optional<std::vector<std::string>> file_names(const std::string& folder, std::string& error) const override;
    bool has_folder(const std::string& folder) const override;
    Result<std::string> read(const std::string& name, std::uintmax_t limit) const override;
    std::string shown(const std::string& name) const override;

    // The entries a task is read from, by their index in the listing, with
    // the limit each is read under; those whose claimed size is over it are
    // not among them. Nullopt with the message when the others claim more
    // than max_task_bytes in all.
    std::optional<std::map<std::size_t, std::uintmax_t>> entries_to_read(std::uintmax_t max_expected_bytes,
                                                                         std::string& error) const;

protected:
    explicit PackedTask(std::string shown) : shown_(std::move(shown)) { }
    // Takes the listing: false with a reason when the pack holds too many
    // members, an encrypted one or a name that is unsafe (absolute, with
    // "..", with a control character).
    bool take_listing(const std::vector<PackEntry>& entries, std::string& reason);
    // The bytes of the entry at `index` of the listing; a Failure too_large
    // past `limit`.
    virtual Result<std::string> read_entry(std::size_t index, std::uintmax_t limit) const = 0;

private:
    std::string shown_;
    std::vector<std::uint64_t> sizes_;            // claimed, by index in the listing
    std::map<std::string, std::size_t> members_; // by name below the task's top
};

} // namespace tarvik
