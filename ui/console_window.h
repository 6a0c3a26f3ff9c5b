#pragma once

#include "console/console_input.h"
#include "console/console_limits.h"

#include <QWidget>

namespace tarvik {

class ConsoleView;

// The console window: the program's output, and one line of keyboard input
// per input statement. Ctrl+C asks to stop the run, Ctrl+D ends the input.
class ConsoleWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ConsoleWindow(QWidget* parent = nullptr);

    BoundedLines& text() { return text_; }
    ConsoleInput& input() { return input_; }

    // Shows the lines as they are now.
    void refresh();
    bool showsAllLines() const;
    void clearConsole();

    ConsoleView* view() const { return view_; }

signals:
    void inputEntered();
    void inputEnded();
    void stopRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void handleKeys(const QString& typed);

    BoundedLines text_ { window_console_limits };
    ConsoleInput input_ { text_ };
    ConsoleView* view_;
};

} // namespace tarvik
