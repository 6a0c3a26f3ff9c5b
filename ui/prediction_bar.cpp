/*
 * Puts a question before a step of the run and shows how the answer fared. step() either steps the
 * session at once or opens the question; Enter, a second step() or Escape then ends in submit(),
 * which steps with or without the answer. The session reports back through stepShown, and
 * showPredictions() puts up the verdict and score. asking_ marks an open question, and cancel() is
 * the one place that clears it.
 */
#include "ui/prediction_bar.h"

#include "ui/colours.h"
#include "ui/stepping_session.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvik {

PredictionBar::PredictionBar(SteppingSession& session, QAction& toggle, QWidget& editor, QWidget* parent)
    : QFrame(parent), session_(session), editor_(editor), toggle_(toggle),
      asked_(new QWidget), question_(new QLabel), field_(new QLineEdit), result_(new QLabel), score_(new QLabel)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAccessibleName(QStringLiteral("Przewiduj"));
    toggle_.setCheckable(true);
    toggle_.setToolTip(QStringLiteral("Przewiduj: przed każdym krokiem Tarvik pyta, co się stanie"));
    // Switching off drops an open question without taking the step.
    connect(&toggle_, &QAction::toggled, this, [this](bool on) {
        if (!on)
            cancel();
        updateShown();
    });

    question_->setBuddy(field_);
    QFont bold = question_->font();
    bold.setBold(true);
    question_->setFont(bold);
    // While asking, the field is named by the question.
    field_->setAccessibleName(QStringLiteral("Odpowiedź"));
    field_->setAccessibleDescription(QStringLiteral("Enter: odpowiedz, Escape: pomiń"));
    field_->setPlaceholderText(QStringLiteral("Enter, Escape"));
    field_->setToolTip(field_->accessibleDescription());
    field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    connect(field_, &QLineEdit::returnPressed, this, [this] { submit(field_->text()); });
    // A shortcut of the field's own, which comes before the window's Escape to the editor.
    auto* skip = new QAction(field_);
    skip->setShortcut(Qt::Key_Escape);
    skip->setShortcutContext(Qt::WidgetShortcut);
    connect(skip, &QAction::triggered, this, [this] { submit({}); });
    field_->addAction(skip);
    auto* asked = new QHBoxLayout(asked_);
    asked->setContentsMargins(0, 0, 0, 0);
    asked->addWidget(question_);
    asked->addWidget(field_, 1);
    // Between questions the row keeps its room, so that the editor keeps its height.
    QSizePolicy kept = asked_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    asked_->setSizePolicy(kept);
    asked_->hide();

    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setAccessibleDescription(QStringLiteral("Wynik odpowiedzi"));
    score_->setFont(bold);
    auto* top = new QHBoxLayout;
    top->addWidget(asked_, 1);
    top->addWidget(score_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(result_);

    connect(&session_, &SteppingSession::stepShown, this, &PredictionBar::showPredictions);
    hide();
}

void PredictionBar::step()
{
    if (asking_) {
        submit(field_->text());
        return;
    }
    // Null when the mode is off or the session has nothing to ask; both lead to a plain step.
    const PredictionQuestion* question = toggle_.isChecked() ? session_.question() : nullptr;
    if (!question) {
        session_.step();
        return;
    }
    asking_ = true;
    question_->setText(QString::fromStdString(question->text));
    field_->setAccessibleName(question_->text());
    field_->clear();
    asked_->show();
    show();
    field_->setFocus();
}

void PredictionBar::submit(const QString& answer)
{
    // The question is closed before the session moves, so asking_ is already false when stepShown
    // comes back. An answer of only spaces counts as skipped; "5 " goes on as typed, space
    // included.
    cancel();
    if (answer.trimmed().isEmpty())
        session_.step();
    else
        session_.stepAnswering(answer.toStdString());
}

void PredictionBar::cancel()
{
    if (!asking_)
        return;
    asking_ = false;
    // Read before hide(), which takes the focus from the field. The editor gets the focus only if
    // the field had it, so a user working elsewhere is not pulled away.
    const bool had_focus = field_->hasFocus();
    asked_->hide();
    if (had_focus)
        editor_.setFocus();
}

// At each pause of the run, and at its end: the last step's verdict, and the score.
void PredictionBar::showPredictions()
{
    cancel();
    const StepPredictions* predictions = session_.predictions();
    const StepController* controller = session_.controller();
    if (!predictions || !controller)
        return;
    // When the step count has not changed since the last call, the verdict stays as it is and only
    // the score is refreshed.
    if (controller->steps_done() != shownSteps_) {
        shownSteps_ = controller->steps_done();
        const PredictionVerdict* verdict = predictions->last();
        // Kept in a member because setColours() can recolour the verdict later, without a new
        // step. No verdict counts as not right, but its text is then empty.
        right_ = verdict && verdict->right;
        result_->setText(verdict ? QString::fromUtf8(right_ ? "✓ " : "✗ ") + QString::fromStdString(verdict->text) : QString());
        showVerdictColour();
    }
    score_->setText(QString::fromStdString(predictions->score().text()));
    updateShown();
}

void PredictionBar::setColours(const Colours& colours)
{
    // Only the address is kept, so the Colours object must live until the bar is gone or another
    // call replaces it.
    colours_ = &colours;
    showVerdictColour();
}

void PredictionBar::showVerdictColour()
{
    if (!colours_)
        return;
    QPalette palette = result_->palette();
    palette.setColor(QPalette::WindowText, right_ ? colours_->passed : colours_->failed);
    result_->setPalette(palette);
}

// Shown while Przewiduj is on, from the first run on.
void PredictionBar::updateShown() { setVisible(toggle_.isChecked() && (asking_ || !score_->text().isEmpty())); }

} // namespace tarvik
