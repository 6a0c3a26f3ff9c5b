/*
 * Keeps one checked text and at most one run of it. A check replaces the text and drops the run; a
 * run is then started, advanced in slices and, when it pauses for input, fed by keys until a line
 * is complete.
 */
#include "web/bridge/page_session.h"

#include "interp/run_explanation.h"

namespace tarvik {

struct PageSession::ActiveRun {
    ActiveRun(const CheckReport& report, LineLimits console_limits)
        : program(resolve(report)), console(console_limits), run(program, console)
    {
    }

    // Declared in this order because the run is built on the program and the console, and members
    // are destroyed in reverse, so the run goes first.
    Program program;
    PageConsole console;
    Run run;
};

PageSession::PageSession() = default;
PageSession::~PageSession() = default;

const CheckReport& PageSession::check(std::string source, char separator)
{
    // The old run goes before its text and report are replaced, or its outcome would be explained
    // against the new text.
    run_.reset();
    source_ = source;
    report_ = check_source(std::move(source), separator);
    return report_;
}

bool PageSession::start_run(LineLimits console_limits)
{
    if (!report_.passed)
        return false;
    run_ = std::make_unique<ActiveRun>(report_, console_limits);
    return true;
}

Pause PageSession::advance(std::int64_t work)
{
    if (!running())
        return Pause::finished;
    const Pause pause = run_->run.advance(work);
    ConsoleInput& input = run_->console.input();
    // Only an input not yet asked for is requested, so advancing again while a line is half typed
    // asks for nothing new.
    const bool asked = input.state() == ConsoleInput::State::requested || input.state() == ConsoleInput::State::reading;
    if (pause == Pause::needs_input && !asked)
        input.request();
    return pause;
}

bool PageSession::key(std::string_view typed)
{
    if (!running())
        return false;
    ConsoleInput& input = run_->console.input();
    // Read before the key is handled: a key after the line was entered must not hand the same line
    // in again.
    const bool was_waiting = input.state() == ConsoleInput::State::requested || input.state() == ConsoleInput::State::reading;
    run_->console.key(typed);
    if (!was_waiting || input.state() != ConsoleInput::State::entered)
        return false;
    run_->run.provide_input(input.entered_text());
    return true;
}

void PageSession::stop()
{
    if (!running())
        return;
    run_->console.input().cancel();
    run_->run.stop();
}

bool PageSession::running() const
{
    return run_ && !run_->run.finished();
}

ConsoleChanges PageSession::take_console()
{
    return run_ ? run_->console.take_changes() : ConsoleChanges {};
}

const RunOutcome* PageSession::outcome() const
{
    return run_ && run_->run.finished() ? &run_->run.outcome() : nullptr;
}

std::optional<Explanation> PageSession::explanation() const
{
    if (!report_.passed)
        return explain_check(source_, report_);
    if (const RunOutcome* ended = outcome())
        return explain_run(source_, report_, run_->run.error_span(), *ended);
    return std::nullopt;
}

} // namespace tarvik
