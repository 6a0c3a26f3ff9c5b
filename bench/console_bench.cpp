// Times the console window under the offscreen platform: a program printing
// 100,000 lines, and the interface's responsiveness during a long loop.
#include "app/main_window.h"
#include "console/console_view.h"
#include "console/console_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

class SilentDialogs final : public tarvik::UserDialogs {
public:
    QString openFileName(QWidget*) override { return {}; }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    Answer askSaveChanges(QWidget*) override { return Answer::discard; }
    void showMessage(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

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
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    QTimer timer;

    Gaps()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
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
        return std::max(longest, clock.elapsed() - last);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: console_bench PRINTING_PROGRAM LONG_LOOP_PROGRAM\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvik::MainWindow window(std::make_unique<SilentDialogs>(), [](int) {}, '.');
    window.show();

    // The first run also opens the console window and loads its fonts.
    window.editor()->setText(QStringLiteral("main ( ) { cout << \"start\" ; }"));
    window.checkProgram();
    QElapsedTimer first_clock;
    first_clock.start();
    window.runProgram();
    std::printf("console: first run, opening the window, %lld ms\n", static_cast<long long>(first_clock.elapsed()));

    window.editor()->setText(read_program(argv[1]));
    window.checkProgram();
    Gaps output_gaps;
    output_gaps.start();
    QElapsedTimer clock;
    clock.start();
    window.runProgram();
    const qint64 run_ms = clock.elapsed();
    while (!window.console()->showsAllLines())
        QCoreApplication::processEvents();
    const qint64 output_ms = clock.elapsed();
    const auto& lines = window.console()->text().lines();
    const std::size_t shown = window.console()->view()->shownLines();
    const qint64 output_pause = output_gaps.finish();
    std::printf("console: %zu lines shown in %lld ms (the run ended after %lld ms; last line: %s), longest pause %lld ms over %d ticks\n", lines.size(),
                static_cast<long long>(output_ms), static_cast<long long>(run_ms), lines.empty() ? "" : lines.back().c_str(),
                static_cast<long long>(output_pause), output_gaps.ticks);
    if (shown != lines.size())
        std::printf("console: the window shows %zu lines\n", shown);

    window.editor()->setText(read_program(argv[2]));
    window.checkProgram();
    Gaps loop_gaps;
    QElapsedTimer since_stop;
    QTimer::singleShot(1000, &window, [&] {
        since_stop.start();
        window.stopAction()->trigger();
    });
    loop_gaps.start();
    window.runProgram();
    const qint64 stop_ms = since_stop.elapsed();
    std::printf("responsiveness: longest pause %lld ms over %d ticks during the loop, stopped %lld ms after Zatrzymaj (%s)\n",
                static_cast<long long>(loop_gaps.finish()), loop_gaps.ticks, static_cast<long long>(stop_ms),
                window.console()->text().lines().empty() ? "" : window.console()->text().lines().back().c_str());
    return 0;
}
