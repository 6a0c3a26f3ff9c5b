// The functions the page's worker calls. A function that gives text or bytes
// leaves them as the result, which tarvik_result and tarvik_result_size read.
#include "analysis/check_source.h"
#include "analysis/messages.h"
#include "help/language_page.h"
#include "interp/run.h"
#include "web/bridge/page_diagrams.h"
#include "web/bridge/page_files.h"
#include "web/bridge/page_json.h"
#include "web/bridge/page_session.h"
#include "web/bridge/page_stepping.h"
#include "web/bridge/page_styles.h"
#include "web/bridge/page_task.h"
#include "web/bridge/page_task_draft.h"
#include "web/bridge/page_worksheet.h"
#include "worksheet/worksheet.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

tarvik::PageSession session;
tarvik::PageStepping stepping;
tarvik::PageTask task;
std::string result;

std::string_view view(const char* data, std::size_t size) { return { data, size }; }

// A WebAssembly engine compiles a function quickly at first, and optimises
// it only once it has run for a while, for its later calls: the first run's
// slices would take the slow code. A short loop run, in slices, when the
// module starts has the check and the interpreter optimised before the first
// click, at the cost of a few milliseconds then.
struct Discarded final : tarvik::RunOutput {
    void append_line(std::string_view) override { }
};
const bool warmed_up = [] {
    const tarvik::CheckReport report = tarvik::check_source(
        "main ( ) { int s = 0 ; for ( int i = 0 ; i < 50000 ; i ++ ) { s = s + i - i / 2 * 2 ; } cout << s ; }", '.');
    const tarvik::Program program = tarvik::resolve(report);
    Discarded output;
    tarvik::Run run(program, output);
    while (run.advance(1 << 14) == tarvik::Pause::running) { }
    return run.finished();
}();

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tarvik_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t tarvik_result_size() { return result.size(); }

// The check report and the explanation of its error as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_check(const char* source, std::size_t size, char separator)
{
    const tarvik::CheckReport& report = session.check(std::string(source, size), separator);
    result = tarvik::json_of(report, session.explanation());
}

// 1 when the run started; 0 when the last check did not pass.
EMSCRIPTEN_KEEPALIVE int tarvik_start_run() { return session.start_run() ? 1 : 0; }

// The Pause: 0 running, 1 needs input, 2 finished.
EMSCRIPTEN_KEEPALIVE int tarvik_advance(double work)
{
    return static_cast<int>(session.advance(static_cast<std::int64_t>(work)));
}

// 1 when the key ended the line that answers the waiting cin.
EMSCRIPTEN_KEEPALIVE int tarvik_key(const char* typed, std::size_t size) { return session.key(view(typed, size)) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tarvik_stop() { session.stop(); }

// The console's changes as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_take_console() { result = tarvik::json_of(session.take_console()); }

// The outcome and the explanation of its run-time error as JSON, or null
// while the run goes on.
EMSCRIPTEN_KEEPALIVE void tarvik_outcome()
{
    const tarvik::RunOutcome* outcome = session.outcome();
    result = outcome ? tarvik::json_of(*outcome, session.explanation()) : "null";
}

// The texts the page shows of its own, by name, as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_host_messages() { result = tarvik::host_messages_json(); }

// The flowchart and the pseudocode of the last check as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_flowchart() { result = tarvik::flowchart_json(session.last_check()); }
EMSCRIPTEN_KEEPALIVE void tarvik_pseudocode() { result = tarvik::pseudocode_json(session.last_check()); }

// The worksheet of `source`, named `name`, run with no input, as JSON; the
// key with `filled` 1.
EMSCRIPTEN_KEEPALIVE void tarvik_worksheet(const char* source, std::size_t size, const char* name, std::size_t name_size,
                                           char separator, int filled)
{
    const tarvik::Worksheet sheet = tarvik::make_worksheet(std::string(name, name_size), std::string(source, size), separator, {},
                                                           { filled != 0, tarvik::printed_questions });
    result = tarvik::worksheet_json(sheet);
}

// The editor's colours of the text from its line first_line on, as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_styles(const char* text, std::size_t size, std::size_t first_line)
{
    result = tarvik::styles_json(view(text, size), first_line);
}

// The message of a run abandoned for nesting too deep.
EMSCRIPTEN_KEEPALIVE void tarvik_nesting_too_deep()
{
    result = tarvik::message_template(tarvik::Message::nesting_too_deep);
}

// The text of a file's bytes and its format, as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_decode(const char* bytes, std::size_t size)
{
    result = tarvik::json_of(tarvik::decode_text(std::string(bytes, size)));
}

// 1 and the file's bytes; or 0 and the reason.
EMSCRIPTEN_KEEPALIVE int tarvik_encode(const char* text, std::size_t size, int windows1250, int byte_order_mark,
                                       const char* line_break, int final_line_break)
{
    tarvik::TextFormat format;
    format.encoding = windows1250 ? tarvik::TextFormat::Encoding::windows1250 : tarvik::TextFormat::Encoding::utf8;
    format.byte_order_mark = byte_order_mark != 0;
    format.line_break = line_break;
    format.final_line_break = final_line_break != 0;
    auto bytes = tarvik::encode_editor_text(view(text, size), format);
    result = bytes ? std::move(*bytes) : bytes.reason();
    return bytes ? 1 : 0;
}

// A stepped run of the text that passed the last check, paused before its
// first step: 1 when it started; 0 when the check did not pass.
EMSCRIPTEN_KEEPALIVE int tarvik_step_start()
{
    const tarvik::CheckReport* checked = session.passed_check();
    if (!checked)
        return 0;
    stepping.start(*checked);
    return 1;
}

// The motion: 0 one step, 1 to `line` (0-based), 2 to the next breakpoint.
EMSCRIPTEN_KEEPALIVE void tarvik_step_move(int motion, int line)
{
    stepping.move(static_cast<tarvik::PageStepping::Motion>(motion), line);
}

// The step controller's state: 0 paused, 1 moving, 2 needs input, 3 finished.
EMSCRIPTEN_KEEPALIVE int tarvik_step_advance(double steps)
{
    return static_cast<int>(stepping.advance(static_cast<std::int64_t>(steps)));
}

// The answer to the question of the step about to run, which the next step scores.
EMSCRIPTEN_KEEPALIVE void tarvik_step_answer(const char* text, std::size_t size) { stepping.answer(std::string(text, size)); }

EMSCRIPTEN_KEEPALIVE int tarvik_step_back() { return stepping.step_back() ? 1 : 0; }
// To the moment after step `step` (trace/step_controller.h's go_to_step).
EMSCRIPTEN_KEEPALIVE void tarvik_step_go_to(double step) { stepping.go_to_step(static_cast<std::uint64_t>(step)); }
EMSCRIPTEN_KEEPALIVE int tarvik_step_key(const char* typed, std::size_t size) { return stepping.key(view(typed, size)) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tarvik_step_stop() { stepping.stop(); }
EMSCRIPTEN_KEEPALIVE void tarvik_breakpoint(int line, int on) { stepping.set_breakpoint(line, on != 0); }

// What the panels show, as JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_step_view() { result = stepping.take_view(); }
EMSCRIPTEN_KEEPALIVE void tarvik_trace_csv(int with_calculation) { result = stepping.trace_csv(with_calculation != 0); }
EMSCRIPTEN_KEEPALIVE void tarvik_language_page() { result = tarvik::language_page(); }

// A task pack, opened in steps as the worker unpacks it (PageTask): 1 when
// a pack named `name` of `bytes` bytes may be opened; 0 and the message.
EMSCRIPTEN_KEEPALIVE int tarvik_task_begin(const char* name, std::size_t size, double bytes)
{
    const auto refused = task.begin(std::string(name, size), static_cast<std::uintmax_t>(bytes));
    result = refused.value_or("");
    return refused ? 0 : 1;
}
// The listing the worker read, or `readable` 0 when it found no zip; JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_task_list(const char* listing, std::size_t size, int readable)
{
    result = task.list(view(listing, size), readable != 0);
}
EMSCRIPTEN_KEEPALIVE void tarvik_task_unpacked(double index, const char* bytes, std::size_t size)
{
    task.unpacked(static_cast<std::size_t>(index), std::string(bytes, size));
}
EMSCRIPTEN_KEEPALIVE void tarvik_task_open() { result = task.open(); }

// The program whose runs follow, checked; then a case of the task, or an
// input of the caller's, run with the grader's limits; JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_task_check(const char* source, std::size_t size, char separator)
{
    result = task.check(std::string(source, size), separator);
}
EMSCRIPTEN_KEEPALIVE void tarvik_task_case(int task_case) { result = task.run_case(static_cast<std::size_t>(task_case)); }
EMSCRIPTEN_KEEPALIVE void tarvik_run_input(const char* input, std::size_t size) { result = task.run_input(view(input, size)); }

// The task editor's draft (page_task_draft.h), checked as a copy of its pack
// would be, with that copy's members; JSON.
EMSCRIPTEN_KEEPALIVE void tarvik_task_draft(const char* draft, std::size_t size, int copy, char separator)
{
    result = tarvik::task_draft_json(view(draft, size), copy, separator);
}

} // extern "C"
