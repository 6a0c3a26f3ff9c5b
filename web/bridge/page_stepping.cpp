/*
 * Steps a program for the page and tells it what changed since its last view. Commands only set
 * the controller's motion; advance carries it out, and the controller calls back with console
 * text, finished steps, replayed input and steps taken back, which fill the console, the trace
 * table and the predictions. Low marks remember how far back the page's copy has gone stale, and
 * take_view sends from there and moves them up. A finished run is released by the view that
 * reports its outcome, while the console, header and rows stay for later views and the CSV.
 */
#include "web/bridge/page_stepping.h"

#include "trace/highlighted_tokens.h"
#include "trace/stepped_program.h"
#include "web/bridge/page_json.h"
#include "web/bridge/page_prediction.h"

#include <algorithm>

namespace tarvik {
namespace {

using State = StepController::State;

const char* state_name(State state)
{
    switch (state) {
    case State::paused: return "paused";
    case State::moving: return "moving";
    case State::needs_input: return "needs_input";
    case State::finished: return "finished";
    }
    return "paused";
}

const char* type_name(TypeCode type)
{
    return type == type_int ? "int" : type == type_float ? "float" : "bool";
}

// A token's place: its 0-based line and the byte offset of its `end` in the line.
void append_token_place(std::string& out, const TokenList& tokens, int token, bool end)
{
    // Columns count from 1, offsets from 0: a three-byte token at column 5 starts at offset 4 and
    // ends at offset 7, just past its last byte.
    const std::int64_t offset = tokens.column(token) - 1 + (end ? static_cast<std::int64_t>(tokens.text(token).size()) : 0);
    out += "{\"line\":" + std::to_string(tokens.line(token)) + ",\"offset\":" + std::to_string(offset) + '}';
}

// The first of the lines up to `added` the page is given again: those from
// the low mark on changed (and the last one given may have been rewritten),
// and all the shown ones when the page's window moved back.
std::uint64_t first_to_give(std::uint64_t low, std::uint64_t sent, std::uint64_t kept, std::uint64_t sent_kept, bool rewrites)
{
    // With 10 lines sent and none changed, first is 10, and for a console it becomes 9, as text
    // may have been added to the last line.
    std::uint64_t first = std::min(low, sent);
    if (rewrites && first > 0)
        --first;
    return first < kept || kept < sent_kept ? kept : first;
}

} // namespace

// Defined here, where SteppedProgram is complete, as the unique_ptr to it requires.
PageStepping::PageStepping() = default;
PageStepping::~PageStepping() = default;

void PageStepping::start(const CheckReport& report)
{
    // The predictions are made from the run's report, so they go before the old run and come back
    // after the new one.
    predictions_.reset();
    run_ = std::make_unique<SteppedProgram>(report, static_cast<StepHost&>(*this));
    predictions_.emplace(run_->report);
    input_.cancel();
    console_.clear();
    echoes_.clear();
    rows_.clear();
    // A copy, so that the views and the CSV still have the header once the run is released.
    header_ = run_->table.header();
    // Zero marks make the next view give the new run's lines and rows from the beginning.
    sent_lines_ = low_lines_ = sent_kept_lines_ = 0;
    sent_rows_ = low_rows_ = 0;
}

void PageStepping::set_breakpoint(int line, bool on)
{
    if (run_)
        run_->controller.set_breakpoint(line, on);
}

void PageStepping::move(Motion motion, int line)
{
    if (!run_)
        return;
    switch (motion) {
    case Motion::step: run_->controller.step(); break;
    case Motion::to_line: run_->controller.run_to_line(line); break;
    case Motion::to_breakpoint: run_->controller.run_to_breakpoint(); break;
    }
}

void PageStepping::answer(std::string text)
{
    if (!run_ || run_->controller.state() == State::finished)
        return;
    // The answer is filed under the number of the step about to run: with 2 steps done it is for
    // step 3. The text is moved only when there is a question to answer.
    if (const PredictionQuestion* question = predictions_->question(run_->controller.next_site()))
        predictions_->answer(run_->controller.steps_done() + 1, *question, std::move(text));
}

StepController::State PageStepping::advance(std::int64_t steps)
{
    if (!run_)
        return State::finished;
    const State state = run_->controller.advance(steps);
    if (state == State::needs_input)
        wait_for_input();
    return state;
}

// A command given while the cin waits leaves it waiting as it was.
void PageStepping::wait_for_input()
{
    // The page may advance again while a cin waits; asking anew would begin a second echo for the
    // same line.
    if (echoes_.expecting())
        return;
    // The echo belongs to the step that reads it, which is not done yet, hence the one added.
    echoes_.expect(run_->controller.steps_done() + 1);
    input_.request();
}

bool PageStepping::step_back()
{
    if (!run_ || !run_->controller.can_step_back())
        return false;
    // Only after the controller is known to be able to go back, so a refused command leaves the
    // half-typed line in place.
    take_typing_off();
    return run_->controller.step_back();
}

void PageStepping::go_to_step(std::uint64_t step)
{
    if (!run_)
        return;
    // Going forward, or to the step already reached, keeps the typing; only a real move back drops
    // it.
    if (step < run_->controller.steps_done() && run_->controller.can_step_back())
        take_typing_off();
    run_->controller.go_to_step(step);
}

void PageStepping::take_typing_off()
{
    if (!echoes_.expecting())
        return;
    // The input is cancelled before its echo is given up, and the marks are lowered last because
    // they read the console's count after the echo has gone.
    input_.cancel();
    echoes_.give_up(true);
    lower_marks();
}

bool PageStepping::key(std::string_view typed)
{
    // Keys count only while a cin waits; at other times they are ignored and echo nothing.
    if (!run_ || !echoes_.expecting())
        return false;
    input_.key(typed);
    if (input_.state() != ConsoleInput::State::entered)
        return false;
    // The echo is closed before the controller gets the line, so that it is complete by the time
    // the run goes on.
    echoes_.entered();
    run_->controller.provide_input(input_.entered_text());
    return true;
}

void PageStepping::stop()
{
    if (!run_)
        return;
    // Unlike a step back, stopping gives the echo up with false and lowers no marks.
    if (echoes_.expecting()) {
        input_.cancel();
        echoes_.give_up(false);
    }
    run_->controller.stop();
}

void PageStepping::append_line(std::string_view text)
{
    console_.append(text);
}

void PageStepping::step_done(const StepDone& done)
{
    // Brings the table to this step's number first, as the controller need not tell of every step;
    // then the row is filled and appended.
    rows_.skip_to(done.event.number);
    run_->table.fill_row(done.event, done.store, done.lines, row_, done.calculation);
    rows_.append(row_);
    predictions_->step_done(done.event, done.store, done.lines, done.calculation);
}

void PageStepping::input_replayed(std::string_view line)
{
    // Goes through the same expect and entered calls as a typed line, so a later step back treats
    // both alike.
    echoes_.expect(run_->controller.steps_done() + 1);
    input_.replay(line);
    echoes_.entered();
}

void PageStepping::went_back(std::uint64_t steps, std::size_t lines)
{
    echoes_.went_back(steps, lines);
    rows_.cut_back(steps);
    predictions_->went_back(steps);
    // Must follow the cuts, since the marks are taken from the counts that are left.
    lower_marks();
}

void PageStepping::lower_marks()
{
    low_lines_ = std::min(low_lines_, console_.added());
    low_rows_ = std::min(low_rows_, rows_.added());
}

std::string PageStepping::trace_csv(bool with_calculation) const
{
    // The calculation column is the one left out unless it is asked for.
    return tarvik::trace_csv(header_, rows_, CsvForm::plain,
                             with_calculation ? std::nullopt : std::optional(TraceTable::calculation_column));
}

// {"state":"paused","steps":0,"earliest":0,"newest":0,"canStepBack":false,
//  "site":{"line":0,"token":12,"from":{"line":0,"offset":0},"to":{...}}|null
//  (token: the step's first token),
//  "variables":[{"name":"a","type":"int","value":"5"|null,"written":false}],
//  "console":{"first":0,"lines":[...],"keptFrom":0},
//  "trace":{"header":[...],"first":0,"rows":[[...]],"dropped":0},
//  "question":...,"prediction":...,"score":... (web/bridge/page_prediction.h),
//  "outcome":{...}|null}
std::string PageStepping::take_view()
{
    std::string out = "{\"state\":";
    // No run counts as finished, both before the first start and after the release below.
    const State state = run_ ? run_->controller.state() : State::finished;
    out += '"';
    out += state_name(state);
    out += '"';
    if (run_) {
        const StepController& controller = run_->controller;
        const CheckReport& report = run_->report;
        out += ",\"steps\":" + std::to_string(controller.steps_done());
        out += ",\"earliest\":" + std::to_string(controller.earliest_step());
        out += ",\"newest\":" + std::to_string(controller.newest_step());
        out += ",\"canStepBack\":";
        out += controller.can_step_back() ? "true" : "false";
        out += ",\"site\":";
        const StepSite* site = controller.next_site();
        if (site && state != State::finished) {
            // The line and token are of the step's first token, while from and to bound the
            // highlighted tokens, which may be others.
            const TokenSpan span = highlighted_tokens(*site);
            out += "{\"line\":" + std::to_string(report.tokens.line(site->span.first))
                   + ",\"token\":" + std::to_string(site->span.first) + ",\"from\":";
            append_token_place(out, report.tokens, span.first, false);
            out += ",\"to\":";
            append_token_place(out, report.tokens, span.last, true);
            out += '}';
        } else {
            out += "null";
        }
        out += ",\"variables\":[";
        const std::span<const Symbol> written = controller.last_written();
        bool first_variable = true;
        for (const Symbol symbol : report.symbols.in_order()) {
            out += first_variable ? "{\"name\":" : ",{\"name\":";
            first_variable = false;
            append_json_string(out, report.symbols.name(symbol));
            out += ",\"type\":\"";
            out += type_name(symbol.type);
            out += "\",\"value\":";
            // A variable without a value at this moment is listed all the same, with null.
            if (controller.store().type_now(symbol) != type_none)
                append_json_string(out, format_value(symbol, controller.store(), report.separator));
            else
                out += "null";
            out += ",\"written\":";
            // Slot and type must both match for a variable to be marked as written.
            const bool set = std::any_of(written.begin(), written.end(), [symbol](Symbol w) { return w.type == symbol.type && w.slot == symbol.slot; });
            out += set ? "true" : "false";
            out += '}';
        }
        out += ']';
    }

    const std::uint64_t lines = console_.added();
    // The window starts at the newest 10,000 lines, or later if the console has dropped more:
    // 10,003 lines start it at 3. The test before subtracting keeps the unsigned difference from
    // wrapping.
    const std::uint64_t kept_lines = std::max<std::uint64_t>(console_.dropped(), lines > shown_lines ? lines - shown_lines : 0);
    const std::uint64_t first_line = first_to_give(low_lines_, sent_lines_, kept_lines, sent_kept_lines_, true);
    out += ",\"console\":{\"first\":" + std::to_string(first_line) + ",\"lines\":[";
    for (std::uint64_t k = first_line; k < lines; ++k) {
        if (k > first_line)
            out += ',';
        // Lines are numbered from the start of the run but stored from the first one kept. The
        // first line given is never below the dropped count, so the index cannot wrap.
        append_json_string(out, console_.line(static_cast<std::size_t>(k - console_.dropped())));
    }
    out += "],\"keptFrom\":" + std::to_string(kept_lines) + '}';
    sent_lines_ = low_lines_ = lines;
    sent_kept_lines_ = kept_lines;

    const std::uint64_t rows = rows_.added();
    const std::uint64_t kept_rows = std::max<std::uint64_t>(rows_.dropped(), rows > shown_rows ? rows - shown_rows : 0);
    // A row is not rewritten once appended, so the last one sent is not repeated.
    const std::uint64_t first_row = first_to_give(low_rows_, sent_rows_, kept_rows, kept_rows, false);
    out += ",\"trace\":{\"header\":";
    append_json_strings(out, header_);
    out += ",\"first\":" + std::to_string(first_row) + ",\"rows\":[";
    std::vector<std::string> cells;
    for (std::uint64_t k = first_row; k < rows; ++k) {
        if (k > first_row)
            out += ',';
        rows_.fill(static_cast<std::size_t>(k - rows_.dropped()), header_.size(), cells);
        append_json_strings(out, cells);
    }
    out += "],\"dropped\":" + std::to_string(rows_.dropped()) + '}';
    sent_rows_ = low_rows_ = rows;

    if (predictions_)
        append_prediction_fields(out, *predictions_, run_ && state != State::finished ? run_->controller.next_site() : nullptr);
    out += ",\"outcome\":";
    if (run_ && state == State::finished) {
        out += json_of(run_->controller.outcome(), std::nullopt);
        // Released only now, after the site, variables and outcome were read from the run, and
        // with the predictions before the run they were made from.
        predictions_.reset();
        run_.reset();
        echoes_.clear();
        // Swapped with an empty vector because clear would keep its memory.
        std::vector<std::string>().swap(row_);
    } else {
        out += "null";
    }
    out += '}';
    return out;
}

} // namespace tarvik
