// Times a jump on the window's timeline under the offscreen platform: after
// a run to the cursor 300,000 steps ahead, with the trace table full, the
// slider is moved back by 10, 1,000 and 100,000 steps and forward again to
// the newest step, each from the move until the editor, the console and both
// panels are painted again.
#include "bench/stepping_window.h"
#include "ui/console_window.h"
#include "ui/console_view.h"
#include "ui/main_window.h"
#include "ui/stepping_session.h"
#include "ui/timeline_bar.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 30;
constexpr std::uint64_t ahead = 300'000;

// A line of output every 3,000 steps or so.
const char* const program = "main ( ) {\n int s = 0 ;\n for ( int j = 0 ; j < 1000 ; j ++ ) {\n"
                            "  for ( int i = 0 ; i < 1000 ; i ++ ) {\n   s += i ;\n  }\n  cout << s ;\n }\n}\n";
constexpr int body_line = 4;

// The milliseconds from the slider's move to the last pixel of the views.
double time_move(tarvik::MainWindow& window, int value)
{
    QWidget* views[] = { window.editor()->viewport(), window.console()->view()->viewport(),
                         window.variablesPanel()->table()->viewport(), window.tracePanel()->table()->viewport() };
    const tarvik::StepController& controller = *window.stepping()->controller();
    QElapsedTimer clock;
    clock.start();
    window.tracePanel()->timeline()->slider()->setValue(value);
    while (controller.state() == tarvik::StepController::State::moving)
        QCoreApplication::processEvents();
    for (QWidget* view : views)
        view->repaint();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    return ms;
}

void print(const char* what, std::uint64_t steps, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s %llu steps: median %.2f ms, longest %.2f ms\n", what, static_cast<unsigned long long>(steps), ms[ms.size() / 2],
                ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<tarvik::MainWindow> shown = tarvik::stepping_window(QString::fromUtf8(program));
    if (!shown)
        return 1;
    tarvik::MainWindow& window = *shown;
    window.editor()->setCursorPosition(body_line, 0);
    tarvik::run_to_cursor_until(window, ahead);
    const QSlider& slider = *window.tracePanel()->timeline()->slider();
    const int newest = slider.value();
    for (const int by : { 10, 1'000, 100'000 }) {
        std::vector<double> back, forward;
        for (int k = 0; k < rounds; ++k) {
            back.push_back(time_move(window, newest - by));
            forward.push_back(time_move(window, newest));
        }
        print("back", static_cast<std::uint64_t>(by), back);
        print("forward", static_cast<std::uint64_t>(by), forward);
    }
    return 0;
}
