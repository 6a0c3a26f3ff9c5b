#pragma once

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "interp/run_host.h"
#include "text/text_codec.h"
#include "web/bridge/page_console.h"

#include <string>
#include <span>
#include <string_view>

// The JSON texts the page reads from the core.
namespace tarvik {

// A string in JSON's quotes. The text is UTF-8; control characters are escaped.
void append_json_string(std::string& out, std::string_view text);
// An array of such strings.
void append_json_strings(std::string& out, std::span<const std::string> texts);

// A hint is the explanation's block as the command line prints it, line by
// line (["Wiersz 3, kolumna 6:","    a = b ;",...]), or null.

// {"passed":true,"lines":[{"text":"...","line":0,"column":1},...],"mark":{"line":0,"column":1}|null,"hint":null}
// Lines are 0-based (-1: none) and columns 1-based characters (0: the whole line).
std::string json_of(const CheckReport& report, const std::optional<Explanation>& hint);
// {"first":0,"lines":["..."],"keptFrom":0}
std::string json_of(const ConsoleChanges& changes);
// {"status":"finished"|"abandoned"|"stopped"|"input_ended","errorReported":false,"errorText":"...",
//  "reportedText":"...","hint":null}: errorText says why a run was abandoned, reportedText is the first
// run-time error reported; with a hint that names a place, also "mark":{"line":L,"column":C} (0-based
// line, 1-based column) before "hint".
std::string json_of(const RunOutcome& outcome, const std::optional<Explanation>& hint);
// {"text":"...","format":{"encoding":"utf8"|"windows1250","byteOrderMark":false,"lineBreak":"\n","finalLineBreak":true}}
std::string json_of(const DecodedText& decoded);
// The host messages by name: {"name":"template",...}.
std::string host_messages_json();

} // namespace tarvik
