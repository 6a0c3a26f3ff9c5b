#pragma once

#include "interp/run_host.h"

#include <QElapsedTimer>
#include <QObject>

class QEventLoop;

namespace tarvik {

class ConsoleWindow;

// One run of a program in the console window. Keeps the interface alive while
// the program runs and waits in a nested event loop while it reads input.
class RunSession final : public QObject, public RunHost {
    Q_OBJECT

public:
    explicit RunSession(ConsoleWindow& console);

    void append_line(std::string_view text) override;
    Input read_line(std::string& text) override;
    bool keep_alive() override;

    // Ends the run at its next step, or ends its wait for input.
    void stop();

private:
    static constexpr int pump_interval_ms = 15;

    ConsoleWindow& console_;
    QElapsedTimer sincePump_;
    QEventLoop* waiting_ { nullptr };
    bool stopRequested_ { false };
};

} // namespace tarvik
