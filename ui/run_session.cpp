#include "ui/run_session.h"

#include "ui/console_window.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tarvik {

RunSession::RunSession(TForm2& console) : console_(console)
{
    since_pump_.start();
    connect(&console_, &TForm2::stopRequested, this, &RunSession::stop);
}

void RunSession::append_line(std::string_view text)
{
    console_.text().append(std::string(text));
}

RunHost::Input RunSession::read_line(std::string& text)
{
    if (stop_requested_)
        return Input::stopped;
    ConsoleInput& input = console_.input();
    input.request();
    console_.refresh();
    QEventLoop loop;
    const auto entered = connect(&console_, &TForm2::inputEntered, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    disconnect(entered);
    since_pump_.restart();
    if (input.state() != ConsoleInput::State::entered) {
        input.cancel();
        return Input::stopped;
    }
    text = input.entered_text();
    return Input::line;
}

bool RunSession::keep_alive()
{
    if (since_pump_.elapsed() >= pump_interval_ms) {
        console_.refresh();
        QCoreApplication::processEvents();
        since_pump_.restart();
    }
    return stop_requested_;
}

void RunSession::stop()
{
    stop_requested_ = true;
    if (waiting_)
        waiting_->quit();
}

} // namespace tarvik
