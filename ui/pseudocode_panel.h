#pragma once

#include "diagram/pseudocode.h"

#include <QPlainTextEdit>

#include <optional>

namespace tarvik {

struct CheckReport;
struct StepSite;

// The "Pseudokod" panel: the program that last passed the check in the
// matura's pseudocode. While stepping, the line of the step about to run
// stands out; moving the caret to a line chooses its statement's line in the
// editor, whose line is marked here in turn.
class PseudocodePanel final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PseudocodePanel(QWidget* parent = nullptr);

    // The program of the last check; a failed check shows none.
    void showProgram(const CheckReport& report);
    void showNothing(const QString& why);
    void showStep(const StepSite* next);
    void markLine(int line);

    // The line standing out for the step; -1 for none.
    int currentLine() const { return current_; }
    const std::vector<PseudocodeLine>& lines() const { return lines_; }

signals:
    void lineChosen(int line);

private:
    void updateMarks();

    std::vector<PseudocodeLine> lines_;
    int current_ { -1 };
    int marked_ { -1 };
};

} // namespace tarvik
