#include "ui/run_session.h"

#include "ui/console_window.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tarvik {

RunSession::RunSession(ConsoleWindow& console) : console_(console)
{
    sincePump_.start();
    connect(&console_, &ConsoleWindow::stopRequested, this, &RunSession::stop);
}

void RunSession::append_line(std::string_view text)
{
    console_.text().append(text);
}

RunHost::Input RunSession::read_line(std::string& text)
{
    if (stopRequested_)
        return Input::stopped;
    ConsoleInput& input = console_.input();
    input.request();
    console_.refresh();
    QEventLoop loop;
    const auto entered = connect(&console_, &ConsoleWindow::inputEntered, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    disconnect(entered);
    sincePump_.restart();
    if (input.state() != ConsoleInput::State::entered) {
        input.cancel();
        return Input::stopped;
    }
    text = input.entered_text();
    return Input::line;
}

bool RunSession::keep_alive()
{
    if (sincePump_.elapsed() >= pump_interval_ms) {
        console_.refresh();
        QCoreApplication::processEvents();
        sincePump_.restart();
    }
    return stopRequested_;
}

void RunSession::stop()
{
    stopRequested_ = true;
    if (waiting_)
        waiting_->quit();
}

} // namespace tarvik
