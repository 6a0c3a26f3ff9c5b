#pragma once

#include "interp/run_host.h"
#include "text/text_codec.h"

#include <QObject>

#include <cstdint>

class QLabel;
class QStatusBar;
class QsciScintilla;

namespace tarvik {

// The main window's status bar: how the last run went (or that one runs),
// and where the caret is in the text and the file's encoding.
class WindowStatus final : public QObject {
    Q_OBJECT

public:
    WindowStatus(QStatusBar& bar, QsciScintilla& editor);

    // The current state only: a run going on, a stepped run's step or its
    // cin waiting, how the last run ended; clear() when the text changes.
    // The check's verdict, the report's last line: read out by screen readers
    // as the label's name changes, as a run's end is.
    void showCheck(const QString& verdict);
    void showRunStarted();
    void showRunEnded(const RunOutcome& outcome);
    void showStep(std::uint64_t step);
    void showWaitingForInput();
    void clear();
    void showEncoding(TextFormat::Encoding encoding);

    QString runText() const;
    QString placeText() const;
    QString encodingText() const;

private:
    void showPlace(int line, int index);

    QsciScintilla& editor_;
    QLabel* run_;
    QLabel* place_;
    QLabel* encoding_;
};

} // namespace tarvik
