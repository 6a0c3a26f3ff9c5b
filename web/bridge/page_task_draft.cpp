/*
 * Decodes a task draft that arrives as length-prefixed fields, checks it, and answers in JSON with
 * either the problems or the pack's members. The parser eats the text from the front, one field at
 * a time, and one bad field rejects the whole draft. The shown name is read first, so the message
 * about a malformed draft can still carry it when that field was readable.
 */
#include "web/bridge/page_task_draft.h"

#include "analysis/messages.h"
#include "grade/draft_check.h"
#include "web/bridge/page_json.h"

#include <algorithm>

namespace tarvik {
namespace {

// Because the length is counted, the bytes may hold colons: "3:a:b2:xy" yields "a:b" and leaves
// "2:xy". On failure `rest` may already have lost its prefix, so callers must stop.
bool take_field(std::string_view& rest, std::string& field)
{
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 10)
        return false;
    std::size_t length = 0;
    for (const char digit : rest.substr(0, colon)) {
        if (digit < '0' || digit > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(digit - '0');
    }
    rest.remove_prefix(colon + 1);
    if (length > rest.size())
        return false;
    field = std::string(rest.substr(0, length));
    rest.remove_prefix(length);
    return true;
}

} // namespace

std::optional<TaskDraft> parse_task_draft(std::string_view encoded, std::string& shown)
{
    TaskDraft draft;
    if (!take_field(encoded, shown) || !take_field(encoded, draft.statement) || !take_field(encoded, draft.model_solution))
        return std::nullopt;
    while (!encoded.empty()) {
        DraftCase task_case;
        std::string flags, expected;
        if (!take_field(encoded, task_case.name) || !take_field(encoded, flags) || flags.size() != 2
            || !take_field(encoded, task_case.input) || !take_field(encoded, expected))
            return std::nullopt;
        task_case.hidden = flags[0] == '1';
        // Without the flag the expected output stays unset, which differs from expecting empty
        // output; its field must be present either way.
        if (flags[1] == '1')
            task_case.expected = std::move(expected);
        draft.cases.push_back(std::move(task_case));
    }
    return draft;
}

std::string task_draft_json(std::string_view encoded, int copy, char separator)
{
    std::string shown;
    const std::optional<TaskDraft> draft = parse_task_draft(encoded, shown);
    // Any number other than 0 or 1 gives the copy without hidden cases.
    const PackCopy chosen = copy == 0 ? PackCopy::teacher : copy == 1 ? PackCopy::learners : PackCopy::learners_without_hidden;
    GradeOptions options;
    options.separator = separator;
    const std::vector<std::string> problems
        = draft ? check_draft(*draft, chosen, shown, options)
                : std::vector<std::string> { format_message(HostMessage::task_draft_malformed, shown) };
    std::string out = "{\"problems\":";
    append_json_strings(out, problems);
    out += ",\"members\":[";
    std::size_t cases = 0, hidden = 0;
    // A malformed draft always has a problem listed, so `draft` is dereferenced only when it holds
    // a value.
    if (problems.empty()) {
        for (const PackMember& member : pack_members(*draft, chosen)) {
            if (out.back() == '}')
                out += ',';
            out += "{\"name\":";
            append_json_string(out, member.name);
            out += ",\"text\":";
            append_json_string(out, member.bytes);
            out += '}';
        }
        for (const DraftCase& task_case : draft->cases)
            if (kept_in(task_case, chosen)) {
                ++cases;
                hidden += task_case.hidden;
            }
    }
    return out + "],\"cases\":" + std::to_string(cases) + ",\"hidden\":" + std::to_string(hidden) + "}";
}

} // namespace tarvik
