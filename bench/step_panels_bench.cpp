// Times a step in the window under the offscreen platform with 300 declared
// names: from "Krok" until the editor, the console and both panels are
// painted again. First the steps from the start (each declaration sets 100
// names), then steps after a run to the cursor 300,000 steps ahead, with the
// trace table full. Last, the longest pause of the event loop while a run to
// the cursor goes on for two seconds.
#include "ui/console_view.h"
#include "ui/console_window.h"
#include "bench/stepping_window.h"
#include "ui/main_window.h"
#include "ui/stepping_session.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int per_type = 100;
constexpr int body_line = 5; // the loop's first statement

// 99 ints and the loop's counter, 100 floats, 100 bools; a loop body that
// sets each name in turn.
QString program()
{
    QString text = QStringLiteral("main ( ) {\n int");
    for (int k = 0; k < per_type - 1; ++k)
        text += QStringLiteral(" i%1 ,").arg(k);
    text.chop(1);
    text += QStringLiteral(";\n float");
    for (int k = 0; k < per_type; ++k)
        text += QStringLiteral(" f%1 ,").arg(k);
    text.chop(1);
    text += QStringLiteral(";\n bool");
    for (int k = 0; k < per_type; ++k)
        text += QStringLiteral(" b%1 ,").arg(k);
    text.chop(1);
    text += QStringLiteral(";\n for ( int k = 0 ; k < 1000000 ; k ++ ) {\n");
    for (int k = 0; k < per_type - 1; ++k)
        text += QStringLiteral("  i%1 = i%1 + k ;\n  f%1 = f%1 + 0.5 ;\n  b%1 = true ;\n").arg(k);
    return text + QStringLiteral(" }\n}\n");
}

struct Figures {
    double median, p99, longest;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back() };
}

// Each step from the action to the last pixel of the views it changes.
std::vector<double> time_steps(tarvik::MainWindow& window, int steps)
{
    QWidget* views[] = { window.editor()->viewport(), window.console()->view()->viewport(),
                         window.variablesPanel()->table()->viewport(), window.tracePanel()->table()->viewport() };
    std::vector<double> ms;
    for (int k = 0; k < steps; ++k) {
        QElapsedTimer clock;
        clock.start();
        window.stepAction()->trigger();
        for (QWidget* view : views)
            view->repaint();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    return ms;
}

void print(const char* what, const std::vector<double>& ms)
{
    const Figures f = figures(ms);
    std::printf("%s: %zu steps, median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n", what, ms.size(), f.median, f.p99, f.longest);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<tarvik::MainWindow> shown = tarvik::stepping_window(program());
    if (!shown)
        return 1;
    tarvik::MainWindow& window = *shown;
    QCoreApplication::processEvents();
    print("steps from the start (300 names, 3 declarations of 100)", time_steps(window, 600));

    window.editor()->setCursorPosition(body_line, 0);
    const tarvik::StepController& controller = *window.stepping()->controller();
    QElapsedTimer clock;
    clock.start();
    tarvik::run_to_cursor_until(window, 300'000);
    std::printf("run to the cursor, %llu steps in %lld ms in all\n", static_cast<unsigned long long>(controller.steps_done()),
                static_cast<long long>(clock.elapsed()));
    print("steps with the trace table full", time_steps(window, 600));

    // To a line no step is on, so to the end, until Zatrzymaj.
    window.editor()->setCursorPosition(window.editor()->lines() - 1, 0);
    const std::uint64_t before = controller.steps_done();
    std::uint64_t after = before;
    QElapsedTimer since;
    qint64 last = 0, longest = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, since.elapsed() - last);
        last = since.elapsed();
        if (last >= 2000) {
            after = controller.steps_done();
            window.stopAction()->trigger();
        }
    });
    ticks.start(5);
    since.start();
    window.runToCursorAction()->trigger();
    while (window.stepping()->active())
        QCoreApplication::processEvents();
    std::printf("a long run to the cursor: %.1f million steps a second, longest pause of the event loop %lld ms\n",
                static_cast<double>(after - before) / 2e6, static_cast<long long>(longest));
    return 0;
}
