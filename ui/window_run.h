#pragma once

#include "interp/program.h"
#include "interp/run.h"

#include <QObject>
#include <QTimer>

namespace tarvik {

class ConsoleWindow;

// One run of a program in the console window, driven from the event loop: a
// zero-interval timer advances the run a slice of about 10 ms at a time, so
// the window never waits inside the run. While a cin waits, the run rests
// until the console's key-by-key input completes a line. The one place that
// drives the Run.
class WindowRun final : public QObject, private RunOutput {
    Q_OBJECT

public:
    enum class State { running, waiting_for_input, finished };

    WindowRun(Program program, ConsoleWindow& console, QObject* parent = nullptr);
    ~WindowRun() override;

    void start();
    // Ends the run at once, also while it waits for input; finished follows.
    void stop();

    State state() const { return state_; }
    // How the run ended, once it has.
    const RunOutcome& outcome() const { return run_.outcome(); }
    // The statement of the first run-time error, once the run has ended.
    std::optional<TokenSpan> errorSpan() const { return run_.error_span(); }

signals:
    void finished();

private:
    static constexpr int slice_ms = 10;
    static constexpr std::int64_t work_between_clock_reads = 1 << 16;

    void append_line(std::string_view text) override;
    void advanceSlice();
    void waitForInput();
    void takeInput();
    void finish();

    const Program program_;
    ConsoleWindow& console_;
    Run run_;
    QTimer ticker_;
    State state_ { State::running };
};

} // namespace tarvik
