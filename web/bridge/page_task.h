#pragma once

#include "grade/case_grading.h"
#include "grade/packed_task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A task pack as the page's worker unpacks it: the core vets the pack's size
// and listing, says which members to unpack and under what limit, and reads
// the task from what was unpacked, as the desktop reads a pack.
class UnpackedTaskPack final : public PackedTask {
public:
    explicit UnpackedTaskPack(std::string shown) : PackedTask(std::move(shown)) { }
    bool list(const std::vector<PackEntry>& entries, std::string& reason) { return take_listing(entries, reason); }
    void unpacked(std::size_t index, std::string bytes) { unpacked_[index] = std::move(bytes); }
    std::vector<std::filesystem::path> files_read(const std::vector<std::string>&) const override { return {}; }

private:
    // A member not unpacked could not be: an unknown method or a broken pack.
    Result<std::string> read_entry(std::size_t index, std::uintmax_t limit) const override;

    std::map<std::size_t, std::string> unpacked_;
};

// The page's task: opened from a pack in steps (begin, list, unpacked, open),
// then a program checked and run on its cases one at a time, with the
// grader's limits. What it gives the page never holds a hidden case's text.
class PageTask {
public:
    // A pack of `bytes` bytes named `shown`: nullopt, or why it is refused.
    std::optional<std::string> begin(std::string shown, std::uintmax_t bytes);
    // The listing as `tarvik_task_list` takes it (readable false when the
    // unzipper found no zip), as JSON: {"error":"..."} or
    // {"read":[[index,limit],...]}, the members to unpack.
    std::string list(std::string_view listing, bool readable);
    void unpacked(std::size_t index, std::string bytes);
    // Reads the task; a failure leaves the open task as it was. JSON:
    // {"error":"..."} or {"title":"...","statement":"...","cases":[{"name":"...","hidden":false},...]}.
    std::string open();

    // Checks the program the cases and runs are of: {"passed":true,"line":"..."}, the line
    // of the report that tells why it failed.
    std::string check(std::string source, char separator);
    // A case's result, as JSON: {"verdict":"OK","passed":true,"difference":"...","comparison":null}; for a
    // visible case that failed "comparison" is {"line":L,"input":EXCERPT,"expected":EXCERPT,"output":EXCERPT},
    // an excerpt being {"text":"...","firstLine":1,"cut":false}.
    std::string run_case(std::size_t task_case) const;
    // The checked program run on `input` with the grader's limits, as JSON:
    // {"end":"finished"|"runtime_error"|"input_ended"|"step_limit"|"time_limit"|"output_limit","verdict":"...",
    //  "transcript":"..."}; null when the check failed.
    std::string run_input(std::string_view input) const;

private:
    GradeOptions options_;
    std::unique_ptr<UnpackedTaskPack> opening_;
    std::optional<Task> task_;
    std::shared_ptr<const RunnableProgram> program_;
};

// Parses a listing: for each member "E SIZE LENGTH:NAME", E 1 when it is
// encrypted, SIZE its claimed unpacked size, NAME of LENGTH bytes. Nullopt
// when it is malformed.
std::optional<std::vector<PackEntry>> parse_pack_listing(std::string_view listing);

} // namespace tarvik
