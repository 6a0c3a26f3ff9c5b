#pragma once

#include "window_fixture.h"

#include "ui/stepping_session.h"

#include <QElapsedTimer>

namespace tarvik {

// A window whose tests step a program: the check, the controller, and the
// commands carried out until the run pauses, waits for input or ends.
class SteppingWindow : public Window {
protected:
    using State = StepController::State;

    // Types the program and checks it.
    void checked(const QString& source)
    {
        type(source);
        window->checkProgram();
        ASSERT_TRUE(window->checkPassed()) << panel_lines(*window).join('\n').toStdString();
    }
    void checked(const char* source) { checked(QString::fromUtf8(source)); }

    const StepController* controller() const { return window->stepping()->controller(); }

    // Lets the timer carry the motion out, until the run pauses, waits or ends.
    // The bound only catches a motion that never ends: a run of a million
    // steps takes seconds natively and far longer under the sanitizers.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (controller() && controller()->state() == State::moving && clock.elapsed() < 300'000)
            QCoreApplication::processEvents();
        ASSERT_FALSE(controller() && controller()->state() == State::moving) << "the motion never ended";
    }

    void trigger(QAction* action)
    {
        action->trigger();
        settle();
    }

    void enter_in_console(const QString& text)
    {
        keys_to_console(text);
        QTest::keyClick(window->console()->view(), Qt::Key_Return);
        settle();
    }
};

} // namespace tarvik
