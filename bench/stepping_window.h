#pragma once

#include "bench/silent_dialogs.h"
#include "trace/step_controller.h"
#include "ui/main_window.h"
#include "ui/stepping_session.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace tarvik {

// The window of the stepping benchmarks, offscreen at 1280×800, with `program`
// checked and its stepped run started (which shows the panels); null, said on
// standard error, when the program fails the check.
inline std::unique_ptr<MainWindow> stepping_window(const QString& program)
{
    auto window = std::make_unique<MainWindow>(std::make_unique<SilentDialogs>(), [](int) {}, '.');
    window->resize(1280, 800);
    window->show();
    window->editor()->setText(program);
    window->checkProgram();
    if (!window->checkPassed()) {
        std::fprintf(stderr, "the program did not pass the check\n");
        return nullptr;
    }
    window->stepAction()->trigger();
    return window;
}

// Runs to the cursor's line again and again until `steps` steps are done.
inline void run_to_cursor_until(MainWindow& window, std::uint64_t steps)
{
    const StepController& controller = *window.stepping()->controller();
    while (controller.steps_done() < steps) {
        window.runToCursorAction()->trigger();
        while (controller.state() == StepController::State::moving)
            QCoreApplication::processEvents();
    }
}

} // namespace tarvik
