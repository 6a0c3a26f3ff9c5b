/*
 * Moves a stepwise run of a program forward and back and reports it to a host. A command sets a
 * goal through start(), and advance() then drives the run, which calls before_step() and
 * after_step() around its steps; before_step() halts it by returning false and leaves the reason
 * in stop_. Going back restores a snapshot from history_ and replays steps from it, with cin lines
 * taken from typed_. A motion may run quietly, and tell_quiet_steps() then has a second run retell
 * its newest steps. That call must come before the history is cut or quiet_from_ is set anew.
 */
#include "trace/step_controller.h"

#include <algorithm>

namespace tarvik {

// A second run of the program, which goes over steps the run took quietly
// again, from a snapshot before them, and tells the host of those asked for.
class StepController::Retelling final : private StepObserver, private RunOutput {
public:
    Retelling(StepController& controller, const Program& program)
        : controller_(controller), run_(program, static_cast<RunOutput&>(*this), RunMode::stepped)
    {
    }

    // Tells the steps after `from` up to `to`, going from `saved`.
    void tell(const Saved& saved, std::uint64_t from, std::uint64_t to)
    {
        // The snapshot brings back the run alone, so the step and input counts are set to match
        // it; a wrong inputs_ would hand the cins the wrong typed lines.
        run_.restore(*saved.snapshot);
        done_ = saved.step;
        inputs_ = saved.inputs;
        telling_ = false;
        go_to(from);
        telling_ = true;
        // Paused before that step was asked about.
        if (const StepSite* site = run_.next_site())
            controller_.calculator_.before(*site, run_.store());
        go_to(to);
        telling_ = false;
    }

private:
    // The steps ran before, with the same input: each is reached. The run
    // pauses only where before_step says so, so that each step told was asked
    // about first.
    void go_to(std::uint64_t step)
    {
        target_ = step;
        while (done_ < step) {
            const Pause pause = run_.step(unlimited, this);
            if (pause == Pause::finished)
                return;
            if (pause == Pause::needs_input) {
                const std::string* line = controller_.typed_line(inputs_);
                if (!line)
                    return;
                ++inputs_;
                run_.provide_input(*line);
            }
        }
    }

    bool before_step(const StepSite& site) override
    {
        if (done_ >= target_)
            return false;
        if (telling_)
            controller_.calculator_.before(site, run_.store());
        return true;
    }

    void after_step(const StepEvent& event) override
    {
        done_ = event.number;
        if (telling_)
            controller_.tell(event, run_.store());
    }

    void append_line(std::string_view text) override
    {
        // The host had this line when the first run printed it, so here it is only gathered for
        // the step's own record.
        if (telling_)
            controller_.step_lines_.emplace_back(text);
    }

    StepController& controller_;
    Run run_;
    std::uint64_t done_ { 0 };
    std::uint64_t target_ { 0 };
    std::uint64_t inputs_ { 0 };
    bool telling_ { false };
};

// The interval is raised to at least 1 because snapshot_due() takes a remainder by it.
StepController::StepController(const CheckReport& report, const Program& program, StepHost& host, HistoryLimits limits)
    : tokens_(report.tokens), program_(program), host_(host), calculator_(report),
      limits_ { limits.steps, std::max<std::uint64_t>(limits.snapshot_interval, 1) },
      run_(program, static_cast<RunOutput&>(*this), RunMode::stepped)
{
    // From this snapshot of step 0 on, history_ is not empty, which its front(), back() and end()
    // - 1 rely on. save() and replay_to() leave at least one entry.
    save();
}

StepController::~StepController() = default;

void StepController::step() { start(Goal::one_step); }
void StepController::run_to_line(int line) { start(Goal::line, line); }
void StepController::run_to_breakpoint() { start(Goal::breakpoint); }

void StepController::go_to_step(std::uint64_t step)
{
    tell_quiet_steps();
    if (step < steps_done_) {
        if (can_step_back())
            go_back_to(std::max(step, earliest_step()));
    } else if (step > steps_done_) {
        start(Goal::step, -1, step);
    } else if (state_ != State::finished) {
        // The run is already there: the motion is called off, but a cin that waits goes on
        // waiting.
        goal_ = Goal::none;
        if (state_ == State::moving)
            state_ = State::paused;
    }
}

void StepController::start(Goal goal, int line, std::uint64_t step)
{
    if (state_ == State::finished)
        return;
    tell_quiet_steps();
    goal_ = goal;
    goal_line_ = line;
    goal_step_ = step;
    motion_start_ = steps_done_;
    go_quiet();
    // A run waiting at a cin takes the new goal but stays in needs_input until provide_input()
    // sets it moving.
    if (state_ == State::paused)
        state_ = State::moving;
}

// Only as far back as the history reaches can steps be told again.
void StepController::go_quiet()
{
    const std::uint64_t told = host_.steps_to_tell();
    quiet_ = goal_ != Goal::none && goal_ != Goal::one_step && told != StepHost::all_steps && told <= limits_.steps;
    quiet_from_ = steps_done_;
}

// The run pauses at every snapshot, so that it can be taken between steps,
// and at the motion's goal or the slice's end.
StepController::State StepController::advance(std::int64_t steps)
{
    if (state_ != State::moving)
        return state_;
    slice_left_ = steps;
    for (;;) {
        stop_ = Stop::none;
        // No limit is passed, because before_step() ends the slice by way of slice_left_.
        switch (run_.step(unlimited, this)) {
        case Pause::finished:
            goal_ = Goal::none;
            state_ = State::finished;
            tell_quiet_steps();
            return state_;
        case Pause::needs_input:
            if (feed_typed_input())
                continue;
            state_ = State::needs_input;
            tell_quiet_steps();
            return state_;
        case Pause::running:
            break;
        }
        // Tested apart from stop_, since a goal comes first in before_step() and may fall on a
        // step where a snapshot is due too.
        if (snapshot_due())
            save();
        if (stop_ == Stop::goal) {
            goal_ = Goal::none;
            state_ = State::paused;
            tell_quiet_steps();
            return state_;
        }
        // Quiet steps stay untold here, so the next advance() carries on the same quiet stretch.
        if (stop_ == Stop::slice)
            return state_;
    }
}

bool StepController::before_step(const StepSite& site)
{
    // replay_to() bounds a replay by its step count, so goals and slices must not halt it.
    if (replaying_)
        return true;
    // Also where the run pauses: it goes on from the same values.
    if (!quiet_)
        calculator_.before(site, run_.store());
    if (reached(site))
        stop_ = Stop::goal;
    else if (snapshot_due())
        stop_ = Stop::snapshot;
    else if (slice_left_ <= 0)
        stop_ = Stop::slice;
    else
        return true;
    return false;
}

void StepController::after_step(const StepEvent& event)
{
    // Both are kept up in a replay too: its loop watches steps_done_, and last_written_ must be
    // right after going back.
    steps_done_ = event.number;
    last_written_.assign(event.written.begin(), event.written.end());
    if (replaying_)
        return;
    slice_left_ -= event.site.work;
    // After going back from step 50 to 40, taking step 41 leaves this at 50.
    newest_ = std::max(newest_, steps_done_);
    if (!quiet_)
        tell(event, run_.store());
}

void StepController::tell(const StepEvent& event, const VariableStore& store)
{
    calculation_ = calculator_.after(event, store);
    host_.step_done({ event, store, step_lines_, calculation_ });
    // StepDone only refers to these lines, so they are emptied after the host has seen them.
    step_lines_.clear();
}

void StepController::append_line(std::string_view text)
{
    // A replay counts as well, because lines_ starts again from the snapshot's count.
    ++lines_;
    if (replaying_)
        return;
    host_.append_line(text);
    if (!quiet_)
        step_lines_.emplace_back(text);
}

// From the newest snapshot at or before the first step to tell, which the
// history holds: it reaches back as far as the host needs steps told.
void StepController::tell_quiet_steps()
{
    if (!quiet_)
        return;
    quiet_ = false;
    const std::uint64_t told = host_.steps_to_tell();
    // With 5000 steps done, 100 to tell and a motion quiet since step 10, `from` is 4900. At an
    // interval of 1024 the retelling starts from the snapshot at 4096, passes 804 steps untold and
    // tells 4901 to 5000. Had the motion gone quiet at 4950, only the 50 steps after it would be
    // told, as the others were told before.
    const std::uint64_t from = std::max(quiet_from_, steps_done_ > told ? steps_done_ - told : 0);
    if (from < steps_done_) {
        auto saved = history_.end() - 1;
        while (saved != history_.begin() && saved->step > from)
            --saved;
        if (!retelling_)
            retelling_ = std::make_unique<Retelling>(*this, program_);
        step_lines_.clear();
        retelling_->tell(*saved, from, steps_done_);
    }
    // The retelling used calculator_ for earlier steps, so the step up next is prepared again from
    // the main run's values.
    prepare_calculation();
}

bool StepController::reached(const StepSite& site) const
{
    switch (goal_) {
    case Goal::none: break;
    // In front of the motion's own step the count still equals motion_start_, so the goal is met
    // only before the step after it.
    case Goal::one_step: return steps_done_ > motion_start_;
    case Goal::line: {
        const int line = tokens_.line(site.span.first);
        return line == goal_line_ || breakpoints_.contains(line);
    }
    case Goal::breakpoint: return !breakpoints_.empty() && breakpoints_.contains(tokens_.line(site.span.first));
    case Goal::step: return steps_done_ >= goal_step_;
    }
    return false;
}

bool StepController::snapshot_due() const
{
    // The second test stops a step from being saved twice, as when the run went back to 2048 and
    // that snapshot is still held.
    return steps_done_ % limits_.snapshot_interval == 0 && history_.back().step < steps_done_;
}

void StepController::save()
{
    history_.push_back({ steps_done_, lines_, inputs_read_, run_.snapshot() });
    // The oldest snapshot goes only when the next one alone reaches back far enough. With 10 steps
    // to keep and an interval of 4, snapshot 0 stays at step 12 (4 + 10 > 12) and goes at step 16.
    while (history_.size() >= 2 && history_[1].step + limits_.steps <= steps_done_)
        history_.pop_front();
    // No replay can start before the oldest snapshot, so lines read before it are dropped;
    // typed_base_ moves along to keep the indexes of the others.
    for (; typed_base_ < history_.front().inputs && !typed_.empty(); ++typed_base_)
        typed_.pop_front();
}

bool StepController::step_back()
{
    tell_quiet_steps();
    if (!can_step_back())
        return false;
    go_back_to(steps_done_ - 1);
    return true;
}

void StepController::go_back_to(std::uint64_t step)
{
    // The replay comes first, since the calculation needs the restored values, and the host is
    // called last, when the controller's state is settled.
    replay_to(step);
    prepare_calculation();
    goal_ = Goal::none;
    state_ = State::paused;
    host_.went_back(steps_done_, lines_);
}

void StepController::prepare_calculation()
{
    if (const StepSite* site = next_site())
        calculator_.before(*site, run_.store());
}

bool StepController::can_step_back() const { return steps_done_ > earliest_step(); }

std::uint64_t StepController::earliest_step() const { return history_.front().step; }

// From a snapshot before `step` where there is one, so that the step itself
// is replayed and last_written() known.
void StepController::replay_to(std::uint64_t step)
{
    // Later snapshots may not fit the steps taken from here, as other input can be typed. `step`
    // must not lie before earliest_step(), or this would empty the history.
    while (history_.back().step > step)
        history_.pop_back();
    auto from = history_.end() - 1;
    // For step 2048 a snapshot at 2048 is passed over for the one at 1024. If only the oldest is
    // left and it is at `step`, nothing is replayed and last_written_ stays empty.
    while (from != history_.begin() && from->step >= step)
        --from;
    last_written_.clear();
    step_lines_.clear();
    run_.restore(*from->snapshot);
    steps_done_ = from->step;
    lines_ = from->lines;
    inputs_read_ = from->inputs;
    replaying_ = true;
    while (steps_done_ < step) {
        // A call can end early, as at a cin, so each round asks only for the steps still to go.
        const Pause pause = run_.step(static_cast<std::int64_t>(step - run_.steps_done()), this);
        if (pause == Pause::finished || (pause == Pause::needs_input && !feed_typed_input()))
            break; // the steps replayed ran before, with the same input: not reached
    }
    replaying_ = false;
}

const std::string* StepController::typed_line(std::uint64_t index) const
{
    // With typed_base_ 3 and two lines held, indexes 3 and 4 are found. The first test also keeps
    // the unsigned subtraction from wrapping.
    if (index < typed_base_ || index - typed_base_ >= typed_.size())
        return nullptr;
    return &typed_[static_cast<std::size_t>(index - typed_base_)];
}

bool StepController::feed_typed_input()
{
    const std::string* typed = typed_line(inputs_read_);
    if (!typed)
        return false;
    const std::string& line = *typed;
    ++inputs_read_;
    run_.provide_input(line);
    if (!replaying_)
        host_.input_replayed(line);
    return true;
}

void StepController::provide_input(std::string line)
{
    if (state_ != State::needs_input)
        return;
    // advance() waits only when typed_ has no line at inputs_read_, so the new line lands at just
    // that index.
    typed_.push_back(line);
    ++inputs_read_;
    run_.provide_input(std::move(line));
    state_ = State::moving;
    // The wait ended the quiet stretch, but the goal still stands, so a new stretch begins here.
    go_quiet();
}

bool StepController::has_recorded_input() const
{
    const StepSite* site = next_site();
    return state_ == State::paused && site && tokens_.text(site->span.first) == "cin"
        && inputs_read_ - typed_base_ < typed_.size();
}

void StepController::forget_recorded_input()
{
    newest_ = steps_done_;
    // Only the lines already read stay: with typed_base_ 0, two read and five held, three go. The
    // minimum keeps resize() from adding empty lines.
    typed_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(inputs_read_ - typed_base_, typed_.size())));
}

void StepController::end_input()
{
    tell_quiet_steps();
    run_.end_input();
    goal_ = Goal::none;
    state_ = State::finished;
}

void StepController::stop()
{
    // A motion stopped between slices may still owe the host its quiet steps.
    tell_quiet_steps();
    run_.stop();
    goal_ = Goal::none;
    state_ = State::finished;
}

void StepController::set_breakpoint(int line, bool on)
{
    if (on)
        breakpoints_.insert(line);
    else
        breakpoints_.erase(line);
}

void StepController::toggle_breakpoint(int line) { set_breakpoint(line, !breakpoints_.contains(line)); }

} // namespace tarvik
