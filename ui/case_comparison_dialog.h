#pragma once

#include "text/compare.h"
#include "grade/excerpt.h"

#include <QDialog>

#include <optional>
#include <string_view>

class QLabel;
class QPlainTextEdit;

namespace tarvik {

// A visible case's input, expected and actual output side by side, with the
// first differing line marked in both outputs. Each shows an excerpt of its
// text, and its caption says where the excerpt begins when it was cut.
class CaseComparisonDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CaseComparisonDialog(QWidget* parent = nullptr);

    // The difference's line is marked in each output that has it (the
    // comparison numbers the lines of both texts alike, as the trailing and
    // exact modes do). The input's lines are shown as the run read them.
    void showCase(const QString& name, std::string_view verdict, const Excerpt& input, const Excerpt& expected,
                  const Excerpt& actual, const std::optional<Difference>& difference);

    QPlainTextEdit* inputView() const { return input_; }
    QPlainTextEdit* expectedView() const { return expected_; }
    QPlainTextEdit* actualView() const { return actual_; }
    QString summary() const;
    // The caption above each view.
    QString caption(const QPlainTextEdit* view) const;

private:
    struct Pane {
        const char* caption;
        QLabel* label;
        QPlainTextEdit* view;
    };
    void showExcerpt(const Pane& pane, const Excerpt& excerpt, const QString& text, int marked_line);

    QLabel* summary_ { nullptr };
    QPlainTextEdit* input_ { nullptr };
    QPlainTextEdit* expected_ { nullptr };
    QPlainTextEdit* actual_ { nullptr };
    Pane panes_[3] {};
};

} // namespace tarvik
