#include "ui/window_run.h"

#include "ui/console_window.h"

#include <QElapsedTimer>

namespace tarvik {

WindowRun::WindowRun(Program program, ConsoleWindow& console, QObject* parent)
    : QObject(parent), program_(std::move(program)), console_(console), run_(program_, *this)
{
    // Armed anew after each slice, so that timers that fell due during the
    // slice come first.
    ticker_.setSingleShot(true);
    connect(&ticker_, &QTimer::timeout, this, &WindowRun::advanceSlice);
    connect(&console_, &ConsoleWindow::inputEntered, this, &WindowRun::takeInput);
    connect(&console_, &ConsoleWindow::stopRequested, this, &WindowRun::stop);
}

WindowRun::~WindowRun()
{
    if (state_ == State::waiting_for_input)
        console_.input().cancel();
}

void WindowRun::start()
{
    ticker_.start();
}

void WindowRun::append_line(std::string_view text)
{
    console_.text().append(text);
}

// Runs until the slice's time is up, the run waits for input or it ends;
// then shows what it printed.
void WindowRun::advanceSlice()
{
    QElapsedTimer clock;
    clock.start();
    Pause pause = Pause::running;
    do
        pause = run_.advance(work_between_clock_reads);
    while (pause == Pause::running && clock.elapsed() < slice_ms);
    switch (pause) {
    case Pause::running:
        console_.refresh();
        ticker_.start();
        break;
    case Pause::needs_input: waitForInput(); break;
    case Pause::finished: finish(); break;
    }
}

void WindowRun::waitForInput()
{
    ticker_.stop();
    state_ = State::waiting_for_input;
    console_.input().request();
    console_.refresh();
}

void WindowRun::takeInput()
{
    if (state_ != State::waiting_for_input)
        return;
    run_.provide_input(console_.input().entered_text());
    state_ = State::running;
    ticker_.start();
}

void WindowRun::stop()
{
    if (state_ == State::finished)
        return;
    if (state_ == State::waiting_for_input)
        console_.input().cancel();
    run_.stop();
    finish();
}

void WindowRun::finish()
{
    ticker_.stop();
    state_ = State::finished;
    console_.refresh();
    emit finished();
}

} // namespace tarvik
