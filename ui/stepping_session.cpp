#include "ui/stepping_session.h"

#include "analysis/messages.h"
#include "trace/stepped_program.h"
#include "ui/breakpoint_margin.h"
#include "ui/console_window.h"
#include "ui/step_highlight.h"
#include "ui/timeline_bar.h"
#include "ui/trace_panel.h"
#include "ui/user_dialogs.h"
#include "ui/variables_panel.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QScreen>

namespace tarvik {
namespace {

using State = StepController::State;

// A slice of a motion goes on for about this long, in batches of steps.
constexpr qint64 slice_ms = 10;
constexpr std::int64_t steps_per_batch = 4096;

// The window keeps its size (the panels go beside the editor), and the
// console goes beside it: the window moves left and the console narrows as
// far as they need to, the console down to `narrowest_console` pixels; on a
// smaller screen it covers the window's right edge.
constexpr int narrowest_console = 360;

void arrange_for_stepping(QWidget& console, QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    const int console_width = console.frameGeometry().width();
    const int overflow = frame.right() + console_width - room.right();
    if (overflow > 0) {
        window.move(std::max(room.left(), frame.left() - overflow), window.y());
        frame = window.frameGeometry();
    }
    const int width = std::max(narrowest_console, std::min(console_width, room.right() - frame.right()));
    console.resize(width - (console_width - console.width()), console.height());
    console.move(std::min(frame.right() + 1, room.right() + 1 - width), frame.top());
}

} // namespace

SteppingSession::SteppingSession(const Views& views, PassedCheck passed_check, QObject* parent)
    : QObject(parent), views_(views), passedCheck_(std::move(passed_check)), echoes_(views.console.text())
{
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &SteppingSession::advance);
    connect(&views_.console, &ConsoleWindow::inputEntered, this, &SteppingSession::inputEntered);
    connect(&views_.console, &ConsoleWindow::inputEnded, this, &SteppingSession::inputEnded);
    connect(&views_.console, &ConsoleWindow::stopRequested, this, &SteppingSession::stop);
    connect(&views_.trace, &TracePanel::stepChosen, this, &SteppingSession::goToStep);
    connect(&views_.breakpoints, &BreakpointMargin::toggled, this, [this](int line, bool on) {
        if (run_)
            run_->controller.set_breakpoint(line, on);
    });
}

SteppingSession::~SteppingSession() = default;

bool SteppingSession::canStepBack() const { return run_ && run_->controller.can_step_back(); }

bool SteppingSession::takesRun() const { return run_ || !views_.breakpoints.empty(); }

const StepController* SteppingSession::controller() const { return run_ ? &run_->controller : nullptr; }

// A run starts paused before its first step.
void SteppingSession::step()
{
    if (run_) {
        dropReplacement();
        run_->controller.step();
        advance();
    } else if (begin()) {
        showState();
    }
}

void SteppingSession::stepAnswering(std::string answer)
{
    if (const PredictionQuestion* asked = question())
        predictions_->answer(run_->controller.steps_done() + 1, *asked, std::move(answer));
    step();
}

const PredictionQuestion* SteppingSession::question() const
{
    if (!run_ || run_->controller.state() != State::paused)
        return nullptr;
    return predictions_->question(run_->controller.next_site());
}

void SteppingSession::runToCursor()
{
    if (!begin())
        return;
    dropReplacement();
    int line = 0, index = 0;
    views_.editor.getCursorPosition(&line, &index);
    run_->controller.run_to_line(line);
    advance();
}

void SteppingSession::runToBreakpoint()
{
    if (!begin())
        return;
    dropReplacement();
    run_->controller.run_to_breakpoint();
    advance();
}

void SteppingSession::stepBack()
{
    if (canStepBack())
        goToStep(run_->controller.steps_done() - 1);
}

// Going back takes the typing of a waiting cin off.
void SteppingSession::goToStep(std::uint64_t step)
{
    if (!run_ || step == run_->controller.steps_done())
        return;
    if (step > run_->controller.steps_done()) {
        dropReplacement();
        run_->controller.go_to_step(step);
        advance();
        return;
    }
    if (!canStepBack())
        return;
    slices_.stop();
    replacing_ = false;
    if (echoes_.expecting()) {
        views_.console.input().cancel();
        echoes_.give_up(true);
    }
    run_->controller.go_to_step(step);
    showState();
}

void SteppingSession::stop()
{
    if (!run_)
        return;
    slices_.stop();
    replacing_ = false;
    if (echoes_.expecting()) {
        views_.console.input().cancel();
        echoes_.give_up(false);
    }
    run_->controller.stop();
    finish();
}

bool SteppingSession::begin()
{
    if (run_)
        return true;
    const CheckReport* checked = passedCheck_();
    if (!checked)
        return false;
    run_ = std::make_unique<SteppedProgram>(*checked, static_cast<StepHost&>(*this));
    predictions_.emplace(run_->report);
    for (const int line : views_.breakpoints.lines())
        run_->controller.set_breakpoint(line, true);
    views_.variables.start(run_->report);
    views_.trace.start(run_->table.header());
    views_.console.clearConsole();
    if (!views_.console.isVisible())
        arrange_for_stepping(views_.console, views_.window);
    views_.console.show();
    emit started();
    return true;
}

// Goes on with the motion for a slice, then shows where it is.
void SteppingSession::advance()
{
    if (!run_)
        return;
    QElapsedTimer clock;
    clock.start();
    State state = State::moving;
    while (state == State::moving && clock.elapsed() < slice_ms)
        state = run_->controller.advance(steps_per_batch);
    switch (state) {
    case State::moving: slices_.start(); break;
    case State::needs_input: waitForInput(); break;
    case State::paused: break;
    case State::finished: finish(); return;
    }
    showState();
}

// The console comes forward, closed or not, for the keys.
void SteppingSession::waitForInput()
{
    if (!echoes_.expecting()) { // else a command was given while the cin waits
        echoes_.expect(run_->controller.steps_done() + 1);
        views_.console.input().request();
    }
    views_.console.show();
    views_.console.raise();
    views_.console.activateWindow();
}

void SteppingSession::showState()
{
    const StepController& controller = run_->controller;
    views_.console.refresh();
    views_.variables.showValues(controller.store(), controller.last_written());
    views_.trace.setEarliestStep(controller.earliest_step());
    views_.trace.refresh();
    views_.trace.timeline()->show(controller.steps_done(), controller.earliest_step(), controller.newest_step(),
                                  controller.state() != State::finished);
    const StepSite* next = controller.state() != State::finished ? controller.next_site() : nullptr;
    if (next)
        views_.highlight.show(run_->report.tokens, *next);
    else
        views_.highlight.clear();
    offerReplacement();
    emit stepShown(next);
    emit stateChanged();
}

// Shows the end, lets the run and its history go, and says why the run
// ended where it did not run to its end.
void SteppingSession::finish()
{
    showState();
    const RunOutcome outcome = run_->controller.outcome();
    predictions_.reset();
    views_.trace.timeline()->freeze();
    run_.reset();
    echoes_.clear();
    std::vector<std::string>().swap(row_);
    emit stateChanged();
    emit finished(outcome);
    QWidget* parent = views_.console.isVisible() ? static_cast<QWidget*>(&views_.console) : &views_.window;
    if (outcome.status == RunOutcome::Status::abandoned)
        views_.dialogs.showMessage(parent, QString::fromStdString(outcome.error_text));
    else if (outcome.status == RunOutcome::Status::input_ended)
        views_.dialogs.showMessage(parent, QString::fromUtf8(message_template(Message::input_ended)));
}

void SteppingSession::inputEntered()
{
    ConsoleInput& input = views_.console.input();
    if (!run_ || !echoes_.expecting() || input.state() != ConsoleInput::State::entered)
        return;
    echoes_.entered();
    if (replacing_ && !askAgain())
        return;
    run_->controller.provide_input(input.entered_text());
    advance();
}

// A new line for the cin paused before: the one read before, and all after
// it, go, and the cin asks.
bool SteppingSession::askAgain()
{
    replacing_ = false;
    StepController& controller = run_->controller;
    controller.forget_recorded_input();
    controller.step();
    if (controller.advance() == State::needs_input)
        return true;
    finish();
    return false;
}

// Paused before a cin stepped back over: the console takes a new line for it,
// while a step forward gives it the line read before.
void SteppingSession::offerReplacement()
{
    if (replacing_ || echoes_.expecting() || !run_->controller.has_recorded_input())
        return;
    replacing_ = true;
    echoes_.expect(run_->controller.steps_done() + 1);
    views_.console.input().request();
}

void SteppingSession::dropReplacement()
{
    if (!replacing_)
        return;
    replacing_ = false;
    views_.console.input().cancel();
    echoes_.give_up(true);
}

void SteppingSession::inputEnded()
{
    if (!run_ || !echoes_.expecting())
        return;
    views_.console.input().cancel();
    echoes_.give_up(false);
    if (replacing_ && !askAgain())
        return;
    run_->controller.end_input();
    finish();
}

void SteppingSession::append_line(std::string_view text)
{
    views_.console.text().append(text);
}

void SteppingSession::step_done(const StepDone& done)
{
    run_->table.fill_row(done.event, done.store, done.lines, row_, done.calculation);
    views_.trace.rows().append(row_);
    predictions_->step_done(done.event, done.store, done.lines, done.calculation);
    emit stepTaken(done.event.site, done.event.number, done.event.condition);
}

void SteppingSession::input_replayed(std::string_view line)
{
    echoes_.expect(run_->controller.steps_done() + 1);
    views_.console.input().replay(line);
    echoes_.entered();
}

void SteppingSession::went_back(std::uint64_t steps, std::size_t lines)
{
    echoes_.went_back(steps, lines);
    views_.trace.rows().cut_back(steps);
    predictions_->went_back(steps);
    emit wentBack(steps);
}

} // namespace tarvik
