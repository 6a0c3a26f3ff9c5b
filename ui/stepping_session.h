#pragma once

#include "console/input_echoes.h"
#include "interp/run_host.h"
#include "predict/step_predictions.h"
#include "trace/step_controller.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QsciScintilla;
class QWidget;

namespace tarvik {

class BreakpointMargin;
class ConsoleWindow;
class StepHighlight;
struct SteppedProgram;
class TracePanel;
class UserDialogs;
class VariablesPanel;

// Runs the checked program step by step for the window. "Krok" starts a
// stepped run paused before its first step, the other commands start it and
// go; each command sets the controller's motion, and a timer carries it out
// in slices so that the window stays responsive.
// Each pause shows the step about to run in the editor, the variables and
// the trace table; a cin waits in the console. A step back brings back the
// console's lines too, and going forward again shows the lines typed before
// as they were typed; a line typed in the console before such a cin takes the
// place of the one read before, and the steps after it run anew. The run, and its history, go when it ends; the panels
// keep what they showed last.
class SteppingSession final : public QObject, private StepHost {
    Q_OBJECT

public:
    struct Views {
        QWidget& window; // the main window, beside which the console goes
        QsciScintilla& editor;
        ConsoleWindow& console;
        BreakpointMargin& breakpoints;
        StepHighlight& highlight;
        VariablesPanel& variables;
        TracePanel& trace;
        UserDialogs& dialogs;
    };
    // The report of the last check, when it passed; otherwise tells the user
    // so and gives null.
    using PassedCheck = std::function<const CheckReport*()>;

    SteppingSession(const Views& views, PassedCheck passed_check, QObject* parent = nullptr);
    ~SteppingSession() override;

    bool active() const { return run_ != nullptr; }
    bool canStepBack() const;
    // Whether "Wykonaj" runs to the next breakpoint here rather than a plain run.
    bool takesRun() const;
    // The stepped run's controller; null when none is under way.
    const StepController* controller() const;

    void step();
    // One step, with the learner's answer to its question (Przewiduj).
    void stepAnswering(std::string answer);
    // The question of the step the run is paused before; null when none.
    const PredictionQuestion* question() const;
    // Przewiduj's verdict of the last step and score; null when no run is
    // under way (stepShown has them for the last view of a run).
    const StepPredictions* predictions() const { return predictions_ ? &*predictions_ : nullptr; }
    void stepBack();
    // To the moment after step `step`: back at once, forward as a motion that
    // replays the lines typed before and runs on past the newest step.
    void goToStep(std::uint64_t step);
    void runToCursor();
    void runToBreakpoint();
    void stop();

signals:
    void started();
    void stateChanged();
    // The stepped run ended, as the outcome says.
    void finished(const RunOutcome& outcome);
    // Each step that went forward: where it began, its number and its test's outcome.
    void stepTaken(const StepSite& site, std::uint64_t number, std::optional<bool> condition);
    // After a step back: the steps done now.
    void wentBack(std::uint64_t steps);
    // At each pause: the step about to run; null once the run ended.
    void stepShown(const StepSite* next);

private:
    bool begin();
    void advance();
    void waitForInput();
    void showState();
    void finish();
    void inputEntered();
    void inputEnded();
    void offerReplacement();
    void dropReplacement();
    bool askAgain();

    void append_line(std::string_view text) override;
    void step_done(const StepDone& done) override;
    void input_replayed(std::string_view line) override;
    void went_back(std::uint64_t steps, std::size_t lines) override;

    Views views_;
    PassedCheck passedCheck_;
    std::unique_ptr<SteppedProgram> run_;
    std::optional<StepPredictions> predictions_; // of run_
    QTimer slices_;
    std::vector<std::string> row_;
    InputEchoes echoes_;
    bool replacing_ { false }; // the console takes a new line for a cin stepped back over
};

} // namespace tarvik
