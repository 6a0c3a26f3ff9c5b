#pragma once

#include <QFrame>

#include <cstdint>
#include <limits>

class QAction;
class QLabel;
class QLineEdit;

namespace tarvik {

struct Colours;
class SteppingSession;

// Przewiduj in the window: a checkable action (menu Kompilator and the
// toolbar) and a bar under the editor. While it is on, Krok first asks the
// question of the step the run is paused before, in the bar, whose field
// takes the focus: Enter answers (an empty answer skips), Escape skips, Krok
// again answers with what the field holds; then the step runs. The bar then
// says whether the answer was right (in the passed colour) or gives the
// right answer and the calculation (in the failed one), and keeps the score
// "Trafione: K/N". Other motions ask nothing.
class PredictionBar final : public QFrame {
    Q_OBJECT

public:
    // `toggle` is Przewiduj, made checkable here; `editor` takes the focus
    // back after a question.
    PredictionBar(SteppingSession& session, QAction& toggle, QWidget& editor, QWidget* parent = nullptr);

    // Krok.
    void step();
    void setColours(const Colours& colours);

    bool asking() const { return asking_; }
    QLabel* question() const { return question_; }
    QLineEdit* field() const { return field_; }
    QLabel* result() const { return result_; }
    QLabel* score() const { return score_; }

private:
    void submit(const QString& answer);
    void cancel();
    void showPredictions();
    void showVerdictColour();
    void updateShown();

    SteppingSession& session_;
    QWidget& editor_;
    QAction& toggle_;
    QWidget* asked_;
    QLabel* question_;
    QLineEdit* field_;
    QLabel* result_;
    QLabel* score_;
    const Colours* colours_ { nullptr };
    bool asking_ { false };
    bool right_ { false };
    std::uint64_t shownSteps_ { std::numeric_limits<std::uint64_t>::max() };
};

} // namespace tarvik
