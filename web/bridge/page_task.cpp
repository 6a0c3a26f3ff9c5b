/*
 * Opens a task pack with the page's help and grades programs on it, answering in JSON. The page
 * calls begin, list, unpacked for the members it was told to read, then open; the half-opened pack
 * lives in opening_ and is dropped by a refusal or by open itself. The task and the checked
 * program are held apart from it and from each other, so a pack that fails to open disturbs
 * neither, and a new check serves the task already open.
 */
#include "web/bridge/page_task.h"

#include "analysis/messages.h"
#include "grade/excerpt.h"
#include "grade/text_report.h"
#include "web/bridge/page_json.h"

#include <charconv>

namespace tarvik {
namespace {

const char* run_end_name(RunEnd end)
{
    switch (end) {
    case RunEnd::finished: return "finished";
    case RunEnd::runtime_error: return "runtime_error";
    case RunEnd::input_ended: return "input_ended";
    case RunEnd::step_limit: return "step_limit";
    case RunEnd::time_limit: return "time_limit";
    case RunEnd::output_limit: return "output_limit";
    case RunEnd::stopped: return "stopped";
    }
    // Reached only by a value outside the enumerators.
    return "finished";
}

std::string error_json(std::string_view error)
{
    std::string out = "{\"error\":";
    append_json_string(out, error);
    out += '}';
    return out;
}

void append_excerpt(std::string& out, const Excerpt& excerpt)
{
    out += "{\"text\":";
    append_json_string(out, excerpt.text);
    out += ",\"firstLine\":" + std::to_string(excerpt.first_line) + ",\"cut\":" + (excerpt.cut ? "true" : "false") + '}';
}

// An input's excerpt as the lines a run reads.
Excerpt input_lines(Excerpt excerpt)
{
    std::string lines;
    std::string_view rest = excerpt.text;
    // Takes the text apart as a run's input is read and joins the lines again with "\n", adding
    // none after the last, so the page shows the lines the program got.
    for (std::string_view line; take_input_line(rest, line);)
        lines.append(line).append(rest.empty() ? "" : "\n");
    excerpt.text = std::move(lines);
    return excerpt;
}

// A number and the character after it, from the front of `rest`.
template <typename Number> bool take_number(std::string_view& rest, Number& number, char after)
{
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // A number that runs to the end of the text fails too, because the character after it is
    // required. On failure the text is left uncut.
    if (failure != std::errc() || end == rest.data() + rest.size() || *end != after)
        return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
    return true;
}

} // namespace

// An entry "0 12 5:a.txt" gives an unencrypted member of 12 bytes named a.txt, and the next entry
// follows at once, with nothing in between. Since the name is cut by its length, it may itself
// hold spaces and colons. One bad entry refuses the whole listing; an empty listing is a valid one
// with no members.
std::optional<std::vector<PackEntry>> parse_pack_listing(std::string_view listing)
{
    std::vector<PackEntry> entries;
    while (!listing.empty()) {
        PackEntry entry;
        int encrypted = 0;
        std::size_t length = 0;
        // The length is compared with what is left after the colon, so a name cut short is
        // refused, not shortened.
        if (!take_number(listing, encrypted, ' ') || !take_number(listing, entry.size, ' ')
            || !take_number(listing, length, ':') || length > listing.size())
            return std::nullopt;
        entry.name = std::string(listing.substr(0, length));
        entry.stored_name = entry.name;
        entry.encrypted = encrypted != 0;
        // A zip marks a directory by the slash that ends its name.
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        listing.remove_prefix(length);
        entries.push_back(std::move(entry));
    }
    return entries;
}

Result<std::string> UnpackedTaskPack::read_entry(std::size_t index, std::uintmax_t limit) const
{
    const auto bytes = unpacked_.find(index);
    if (bytes == unpacked_.end())
        return Failure { std::string(message_template(HostMessage::pack_member_unreadable)) };
    // The size that counts here is that of the bytes received, not the one claimed in the listing.
    if (bytes->second.size() > limit)
        return Failure { {}, Failure::Kind::too_large, limit };
    return bytes->second;
}

std::optional<std::string> PageTask::begin(std::string shown, std::uintmax_t bytes)
{
    // A new attempt drops a pack left half opened, whether or not the new one is accepted; the
    // open task stays.
    opening_.reset();
    if (const auto problem = pack_size_problem(bytes))
        return pack_error(shown, *problem);
    opening_ = std::make_unique<UnpackedTaskPack>(std::move(shown));
    return std::nullopt;
}

std::string PageTask::list(std::string_view listing, bool readable)
{
    if (!opening_)
        return error_json(message_template(HostMessage::pack_not_zip));
    // Taken now because the refusal below drops the pack before the message that names it is
    // built.
    const std::string shown = opening_->shown("");
    const std::optional<std::vector<PackEntry>> entries = readable ? parse_pack_listing(listing) : std::nullopt;
    std::string reason;
    // Without entries the pack's own listing check is not run and its reason stays empty, so the
    // message then says the pack is no zip.
    if (!entries || !opening_->list(*entries, reason)) {
        opening_.reset();
        return error_json(pack_error(shown, entries ? reason : std::string(message_template(HostMessage::pack_not_zip))));
    }
    // The grader's output limit also bounds the members, and open passes the same one when it
    // loads the task.
    const auto to_read = opening_->entries_to_read(options_.limits.max_output_bytes, reason);
    if (!to_read) {
        opening_.reset();
        return error_json(reason);
    }
    std::string out = "{\"read\":[";
    for (const auto& [index, limit] : *to_read) {
        // Before the first pair the text ends in "[", after each pair in "]", which tells whether
        // a comma is due.
        if (out.back() == ']')
            out += ',';
        out += '[' + std::to_string(index) + ',' + std::to_string(limit) + ']';
    }
    return out + "]}";
}

void PageTask::unpacked(std::size_t index, std::string bytes)
{
    if (opening_)
        opening_->unpacked(index, std::move(bytes));
}

std::string PageTask::open()
{
    if (!opening_)
        return error_json(message_template(HostMessage::pack_not_zip));
    Result<Task> task = load_task(*opening_, options_.limits.max_output_bytes);
    // The pack is let go whether or not the task loaded, so another open needs begin and list
    // again.
    opening_.reset();
    if (!task)
        return error_json(task.reason());
    // Assigned only past the failure check, which is what keeps the former task on an error.
    task_ = std::move(*task);
    std::string out = "{\"title\":";
    append_json_string(out, statement_title(task_->statement));
    out += ",\"statement\":";
    append_json_string(out, task_->statement);
    out += ",\"cases\":[";
    for (const TaskCase& task_case : task_->cases) {
        if (out.back() == '}')
            out += ',';
        out += "{\"name\":";
        append_json_string(out, task_case.name);
        out += std::string(",\"hidden\":") + (task_case.hidden ? "true" : "false") + '}';
    }
    return out + "]}";
}

std::string PageTask::check(std::string source, char separator)
{
    // Kept for the cases too, which are graded with the separator of the last check.
    options_.separator = separator;
    SourceCheck checked = check_submission(std::move(source), separator);
    // Replaced even when the check fails: the program is then null, and no case is run with an
    // older one.
    program_ = std::move(checked.program);
    std::string out = std::string("{\"passed\":") + (program_ ? "true" : "false") + ",\"line\":";
    append_json_string(out, checked.last_report_line);
    return out + '}';
}

std::string PageTask::run_case(std::size_t task_case) const
{
    if (!task_ || task_case >= task_->cases.size())
        return "null";
    // Without a program the case gets a syntax error verdict in place of being run, so the page
    // has a result to show for each case.
    const std::optional<CaseReport> report
        = program_ ? grade_case(*program_, *task_, task_case, options_)
                   : CaseReport { task_case, CaseResult { Verdict::syntax_error, std::nullopt }, std::nullopt, {} };
    const CaseResult& result = report->result;
    std::string out = "{\"verdict\":";
    append_json_string(out, verdict_text(result.verdict));
    out += std::string(",\"passed\":") + (result.verdict == Verdict::ok ? "true" : "false") + ",\"difference\":";
    append_json_string(out, result.difference ? difference_text(*result.difference) : "");
    out += ",\"comparison\":";
    const TaskCase& shown = task_->cases[task_case];
    // A hidden case gives no comparison, which would hold its input and expected output; a passed
    // case or a failed check has nothing to compare.
    if (shown.hidden || result.verdict == Verdict::ok || result.verdict == Verdict::syntax_error) {
        out += "null";
    } else {
        const int line = report->difference ? report->difference->line : 0;
        out += "{\"line\":" + std::to_string(line) + ",\"input\":";
        append_excerpt(out, input_lines(excerpt_around(shown.input, 1)));
        out += ",\"expected\":";
        append_excerpt(out, excerpt_around(shown.expected, line > 0 ? line : 1));
        out += ",\"output\":";
        append_excerpt(out, report->output);
        out += '}';
    }
    return out + '}';
}

std::string PageTask::run_input(std::string_view input) const
{
    // Needs a checked program but no open task, since the input comes from the caller.
    if (!program_)
        return "null";
    const CaseRun run = tarvik::run_case(*program_, input, options_.limits);
    std::string out = std::string("{\"end\":\"") + run_end_name(run.end) + "\",\"verdict\":";
    append_json_string(out, verdict_text(verdict_of(run.end)));
    out += ",\"transcript\":";
    append_json_string(out, run.transcript);
    return out + '}';
}

} // namespace tarvik
