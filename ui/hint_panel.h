#pragma once

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "interp/program.h"
#include "interp/run_host.h"

#include <QWidget>

#include <optional>
#include <string>

class QPlainTextEdit;

namespace tarvik {

// The panel "Podpowiedź" under the report: the explanation of the first error
// of the last check, or of the last run, as the command line prints it (the
// line quoted with a caret under the place, the explanation, the corrected
// example); hidden when it has none.
class HintPanel final : public QWidget {
    Q_OBJECT

public:
    explicit HintPanel(QWidget* parent = nullptr);

    // After a check of `source`: the explanation of its error; a text that
    // passed is kept for the explanation of its runs.
    void showCheck(std::string source, const CheckReport& report, const std::optional<Explanation>& explanation);
    // After a run of the text that last passed the check: the explanation of
    // its run-time error, if it had one.
    // Returns the explanation shown, if any.
    std::optional<Explanation> showRun(const CheckReport& report, std::optional<TokenSpan> error_span, const RunOutcome& outcome);
    void clear();

    QPlainTextEdit* text() const { return text_; }
    // The section of "Język Tarvika" of the explanation shown; empty when none is.
    QString section() const { return section_; }

private:
    void showExplanation(const std::optional<Explanation>& explanation);

    QPlainTextEdit* text_;
    QString section_;
    std::string passed_source_;
};

} // namespace tarvik
