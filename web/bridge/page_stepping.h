#pragma once

#include "analysis/check_source.h"
#include "console/console_input.h"
#include "console/console_limits.h"
#include "console/input_echoes.h"
#include "predict/step_predictions.h"
#include "trace/step_controller.h"
#include "trace/trace_rows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct SteppedProgram;

// A run stepped for the page, as the window steps one: the step controller's
// motions carried out in slices, the console with key-by-key input whose
// echoes a step back takes off, the trace table bounded as the window's, and
// what the page shows of them, handed over as the changes since it last
// asked. The run and its history go when it ends; the console and the table
// stay until the next run.
class PageStepping final : private StepHost {
public:
    // The newest console lines the page is given to show.
    static constexpr std::size_t shown_lines = 10'000;
    // The newest trace rows the page is given to show (all of them are saved).
    static constexpr std::size_t shown_rows = 250;

    enum class Motion : std::uint8_t { step, to_line, to_breakpoint };

    PageStepping();
    ~PageStepping() override;
    PageStepping(const PageStepping&) = delete;
    PageStepping& operator=(const PageStepping&) = delete;

    // Starts a run of a checked program paused before its first step, with
    // no breakpoints.
    void start(const CheckReport& report);
    bool active() const { return run_ != nullptr; }

    void set_breakpoint(int line, bool on);
    void move(Motion motion, int line = -1);
    // The learner's answer to the question of the step about to run, which
    // the next step scores (Przewiduj); nothing when that step asks none.
    void answer(std::string text);
    // Carries the motion out for at most `steps` steps.
    StepController::State advance(std::int64_t steps);
    bool step_back();
    // To the moment after step `step`, as the controller goes there; going
    // back takes the typing of a waiting cin off.
    void go_to_step(std::uint64_t step);
    // A key typed in the console; true when it ended the line that answers
    // the waiting cin.
    bool key(std::string_view typed);
    void stop();

    // What the page shows, as JSON (web/bridge/page_json.h, and Przewiduj's
    // fields, web/bridge/page_prediction.h); once the run has ended, its
    // outcome too, and the run is let go.
    std::string take_view();
    // The trace table as `tarvik trace` writes it, with --calculation when
    // `with_calculation`.
    std::string trace_csv(bool with_calculation = false) const;

private:
    void append_line(std::string_view text) override;
    void step_done(const StepDone& done) override;
    std::uint64_t steps_to_tell() const override { return rows_.most_kept(); }
    void input_replayed(std::string_view line) override;
    void went_back(std::uint64_t steps, std::size_t lines) override;
    void lower_marks();
    void take_typing_off();
    void wait_for_input();

    std::unique_ptr<SteppedProgram> run_;
    std::optional<StepPredictions> predictions_; // of run_, while it lasts
    BoundedLines console_ { window_console_limits }; // as the desktop keeps, whose steps this mirrors
    ConsoleInput input_ { console_ };
    InputEchoes echoes_ { console_ };
    std::vector<std::string> header_;
    TraceRows rows_;
    std::vector<std::string> row_;
    // What the page was last given: the console lines and trace rows up to
    // these counts, of which those below the low marks are still as given.
    std::uint64_t sent_lines_ { 0 }, low_lines_ { 0 }, sent_kept_lines_ { 0 };
    std::uint64_t sent_rows_ { 0 }, low_rows_ { 0 };
};

} // namespace tarvik
