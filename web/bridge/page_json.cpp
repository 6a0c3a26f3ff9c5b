/*
 * Builds the page's JSON by appending to one string, piece by piece. The json_of overloads write
 * the fixed keys and punctuation themselves and pass free text through append_json_string(), which
 * adds the quotes and escapes. The append_ helpers write fragments, so the caller must place them
 * where the surrounding object or array stays valid.
 */
#include "web/bridge/page_json.h"

#include "analysis/messages.h"

#include <algorithm>
#include <cstdio>

namespace tarvik {
namespace {

// Writes two members without braces, so that callers can put others beside them, as the report's
// lines do with text.
void append_place(std::string& out, const Place& place)
{
    out += "\"line\":";
    out += std::to_string(place.line);
    out += ",\"column\":";
    out += std::to_string(place.column);
}

const char* status_name(RunOutcome::Status status)
{
    switch (status) {
    case RunOutcome::Status::finished: return "finished";
    case RunOutcome::Status::abandoned: return "abandoned";
    case RunOutcome::Status::stopped: return "stopped";
    case RunOutcome::Status::input_ended: return "input_ended";
    }
    // Reached only by a value outside the enumerators; the switch has no default, which lets a
    // compiler warn when a new status is not handled.
    return "finished";
}

const char* boolean(bool value) { return value ? "true" : "false"; }

// Starts with a comma, so it must follow another member of an open object. The section key is
// written only when there is a hint.
void append_hint(std::string& out, const std::optional<Explanation>& hint)
{
    out += ",\"hint\":";
    if (!hint) {
        out += "null";
        return;
    }
    const std::string block = format_explanation(*hint);
    const std::string_view lines(block);
    out += '[';
    // Splits the block at its line breaks. For "ab\nc" the first pass takes 0 to 2, the second
    // starts at 3, where find gives npos and min turns it into the size, 4; start then becomes 5
    // and the loop ends. A break at the very end adds no empty line.
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        if (start > 0)
            out += ',';
        append_json_string(out, lines.substr(start, end - start));
        start = end + 1;
    }
    out += "],\"section\":";
    append_json_string(out, hint->section);
}

} // namespace

void append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and
            // would pass for control characters without the cast. As unsigned they are 0x80 or
            // more and go out unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void append_json_strings(std::string& out, std::span<const std::string> texts)
{
    // No texts give [], still a valid array.
    out += '[';
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k > 0)
            out += ',';
        append_json_string(out, texts[k]);
    }
    out += ']';
}

std::string json_of(const CheckReport& report, const std::optional<Explanation>& hint)
{
    std::string out = "{\"passed\":";
    out += boolean(report.passed);
    out += ",\"lines\":[";
    for (std::size_t k = 0; k < report.lines.size(); ++k) {
        out += k == 0 ? "{\"text\":" : ",{\"text\":";
        append_json_string(out, report.lines[k].text);
        out += ',';
        append_place(out, report.lines[k].place);
        out += '}';
    }
    // The place the explanation names, and the report's own line when it is another.
    out += "],\"mark\":";
    if (const std::optional<ErrorMarks> marks = error_marks(report, hint)) {
        out += '{';
        append_place(out, marks->place);
        out += ",\"reportLine\":" + std::to_string(marks->report_line) + '}';
    } else {
        out += "null";
    }
    append_hint(out, hint);
    out += '}';
    return out;
}

std::string json_of(const ConsoleChanges& changes)
{
    std::string out = "{\"first\":" + std::to_string(changes.first) + ",\"lines\":[";
    for (std::size_t k = 0; k < changes.lines.size(); ++k) {
        if (k > 0)
            out += ',';
        // The lines are views into the console's store, so they are copied here, before the
        // console can change.
        append_json_string(out, changes.lines[k]);
    }
    out += "],\"keptFrom\":" + std::to_string(changes.kept_from) + '}';
    return out;
}

std::string json_of(const RunOutcome& outcome, const std::optional<Explanation>& hint)
{
    std::string out = "{\"status\":\"";
    // Written between bare quotes: the names status_name() returns hold nothing to escape.
    out += status_name(outcome.status);
    out += "\",\"errorReported\":";
    out += boolean(outcome.error_reported);
    out += ",\"errorText\":";
    append_json_string(out, outcome.error_text);
    out += ",\"reportedText\":";
    append_json_string(out, outcome.reported_text);
    // The statement that failed, for the editor's mark.
    if (const std::optional<ErrorMarks> marks = run_error_marks(hint)) {
        out += ",\"mark\":{";
        append_place(out, marks->place);
        out += '}';
    }
    append_hint(out, hint);
    out += '}';
    return out;
}

std::string json_of(const DecodedText& decoded)
{
    const TextFormat& format = decoded.format;
    std::string out = "{\"text\":";
    append_json_string(out, decoded.text);
    out += ",\"format\":{\"encoding\":\"";
    out += format.encoding == TextFormat::Encoding::utf8 ? "utf8" : "windows1250";
    out += "\",\"byteOrderMark\":";
    out += boolean(format.byte_order_mark);
    out += ",\"lineBreak\":";
    // A break of "\r\n" goes out as the escapes \r and \n, since JSON allows no raw control
    // characters in a string.
    append_json_string(out, format.line_break);
    out += ",\"finalLineBreak\":";
    out += boolean(format.final_line_break);
    out += "}}";
    return out;
}

std::string host_messages_json()
{
    std::string out = "{";
    for (int k = 0; k < host_message_count; ++k) {
        // Counts on the messages being numbered from 0 to host_message_count - 1 without gaps.
        const auto message = static_cast<HostMessage>(k);
        if (k > 0)
            out += ',';
        append_json_string(out, message_name(message));
        out += ':';
        append_json_string(out, message_template(message));
    }
    return out + '}';
}

} // namespace tarvik
