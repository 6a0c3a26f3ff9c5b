// Times the console window under the offscreen platform: a program printing
// 100,000 lines, and the interface's responsiveness during a long loop; with
// two more arguments, the memory and responsiveness while a program prints
// endlessly for the given seconds.
#include "ui/console_view.h"
#include "ui/console_window.h"
#include "bench/silent_dialogs.h"
#include "ui/main_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

QString read_program(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return QString::fromUtf8(file.readAll());
}

// The longest pause between ticks of a 5 ms timer while `work` runs.
struct Gaps {
    // Times are in milliseconds since start(); `last` is the time of the latest tick, so the first
    // gap counts from the start.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    QTimer timer;

    Gaps()
    {
        timer.setInterval(5);
        // The callback keeps `this`, so a Gaps has to stay where it was built; its QTimer member
        // already rules out copying.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            // A blocked event loop delays the tick, and the delay shows as a longer gap: ticks at
            // 5, 10 and 48 ms make the longest 38.
            longest = std::max(longest, now - last);
            last = now;
            ++ticks;
        });
    }
    void start()
    {
        clock.start();
        timer.start();
    }
    // Counts the stretch from the last tick to the end, too.
    qint64 finish()
    {
        timer.stop();
        // With the last tick at 48 ms and the end at 100, the final stretch of 52 ms wins over a
        // longest of 38.
        return std::max(longest, clock.elapsed() - last);
    }
};

// Starts the window's run and handles events until it ends.
void run_to_end(tarvik::MainWindow& window)
{
    window.runProgram();
    // WaitForMoreEvents sleeps until something arrives, so waiting does not burn processor time
    // that would distort the measurements.
    while (window.runInProgress())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::string last_line(const tarvik::BoundedLines& text)
{
    return text.empty() ? std::string() : std::string(text.back());
}

// The resident size now, in MiB (Linux). The peak is the process's, earlier
// measurements included.
double resident_mib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second figure of statm is the resident size in pages, hence the multiplication by the
    // page size.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void endless_printing(tarvik::MainWindow& window, const char* program, int seconds)
{
    window.editor()->setText(read_program(program));
    window.checkProgram();
    // Armed before the run but delivered only by the event loop inside run_to_end; without it an
    // endless program would never return from there.
    QTimer::singleShot(seconds * 1000, &window, [&] { window.stopAction()->trigger(); });
    Gaps gaps;
    gaps.start();
    const double before = resident_mib();
    run_to_end(window);
    const qint64 pause = gaps.finish();
    const double stopped = resident_mib();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in KiB on Linux, so one division gives MiB.
    const double peak = std::max(stopped, static_cast<double>(usage.ru_maxrss) / 1024.0); // the kernel updates its figure late
    // added() counts the lines ever printed and size() those still kept. Both are read now, before
    // the next run changes the console's text.
    const std::uint64_t printed = window.console()->text().added();
    const std::size_t lines = window.console()->text().size();
    // A tiny second run shows how much memory remains once the endless output has been replaced;
    // resident_mib() in the printf below is called after it.
    window.editor()->setText(QStringLiteral("main ( ) { cout << \"next\" ; }"));
    window.checkProgram();
    run_to_end(window);
    std::printf("endless printing for %d s: resident %.1f MiB before, peak %.1f MiB, %.1f MiB after the stop (%llu lines printed, %zu kept), "
                "%.1f MiB after the next run; longest pause %lld ms over %d ticks\n",
                seconds, before, peak, stopped, static_cast<unsigned long long>(printed), lines, resident_mib(), static_cast<long long>(pause), gaps.ticks);
}

} // namespace

int main(int argc, char** argv)
{
    // The endless program and its seconds come together or not at all, so four arguments in argc
    // are refused.
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: console_bench PRINTING_PROGRAM LONG_LOOP_PROGRAM [ENDLESS_PRINTING_PROGRAM SECONDS]\n");
        return 2;
    }
    // Has to be set before QApplication is constructed, which picks the platform plugin. A
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvik::MainWindow window(std::make_unique<tarvik::SilentDialogs>(), [](int) {}, '.');
    window.show();

    // The first run also opens the console window and loads its fonts.
    window.editor()->setText(QStringLiteral("main ( ) { cout << \"start\" ; }"));
    window.checkProgram();
    // Timed apart so that this one-time cost does not enter the figures of the printing run.
    QElapsedTimer first_clock;
    first_clock.start();
    run_to_end(window);
    std::printf("console: first run, opening the window, %lld ms\n", static_cast<long long>(first_clock.elapsed()));

    window.editor()->setText(read_program(argv[1]));
    window.checkProgram();
    Gaps output_gaps;
    output_gaps.start();
    QElapsedTimer clock;
    clock.start();
    run_to_end(window);
    // Taken as soon as the run ends, while the view may still be behind; output_ms below adds the
    // time until every line is shown.
    const qint64 run_ms = clock.elapsed();
    // Processes events without waiting, since the view catches up through the event loop.
    // output_gaps keeps ticking, so pauses while drawing count too.
    while (!window.console()->showsAllLines())
        QCoreApplication::processEvents();
    const qint64 output_ms = clock.elapsed();
    const tarvik::BoundedLines& text = window.console()->text();
    const qint64 output_pause = output_gaps.finish();
    std::printf("console: %zu lines shown in %lld ms (the run ended after %lld ms; last line: %s), longest pause %lld ms over %d ticks\n",
                text.size(), static_cast<long long>(output_ms), static_cast<long long>(run_ms), last_line(text).c_str(),
                static_cast<long long>(output_pause), output_gaps.ticks);

    window.editor()->setText(read_program(argv[2]));
    window.checkProgram();
    Gaps loop_gaps;
    QElapsedTimer since_stop;
    // since_stop starts just before the stop is triggered, so stop_ms covers only the way from the
    // request to the end of the run. The loop program has to run for more than this second to be
    // stopped by it.
    QTimer::singleShot(1000, &window, [&] {
        since_stop.start();
        window.stopAction()->trigger();
    });
    loop_gaps.start();
    run_to_end(window);
    // Read before anything else, so that finishing the gaps and printing are not counted as
    // stopping time.
    const qint64 stop_ms = since_stop.elapsed();
    std::printf("responsiveness: longest pause %lld ms over %d ticks during the loop, stopped %lld ms after Zatrzymaj (%s)\n",
                static_cast<long long>(loop_gaps.finish()), loop_gaps.ticks, static_cast<long long>(stop_ms),
                last_line(window.console()->text()).c_str());
    // Comes last because the process's peak memory never falls: run earlier, its peak would stay
    // in later readings.
    if (argc == 5)
        endless_printing(window, argv[3], std::atoi(argv[4]));
    return 0;
}
