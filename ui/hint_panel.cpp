/*
 * Turns the explanation of a check or a run into plain text and shows or hides the panel to match.
 * A check that passes leaves its text in passed_source_, which later runs are explained against,
 * so showCheck has to come before showRun.
 */
#include "ui/hint_panel.h"

#include "interp/run_explanation.h"
#include "ui/editor_font.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tarvik {

HintPanel::HintPanel(QWidget* parent) : QWidget(parent), text_(new QPlainTextEdit)
{
    auto* title = new QLabel(QStringLiteral("Podpowiedź"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Fixed-width, unwrapped: the caret stands under its place.
    text_->setFont(editor_font(10));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse); // read by keyboard too
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(text_);
    title->setBuddy(text_);
    text_->setAccessibleName(QStringLiteral("Podpowiedź"));
    text_->setAccessibleDescription(QStringLiteral("Wyjaśnienie pierwszego błędu i poprawiony przykład"));
    hide();
}

void HintPanel::showCheck(std::string source, const CheckReport& report, const std::optional<Explanation>& explanation)
{
    showExplanation(explanation);
    // A failed check stores an empty text, so an older program's source does not linger.
    passed_source_ = report.passed ? std::move(source) : std::string();
}

std::optional<Explanation> HintPanel::showRun(const CheckReport& report, std::optional<TokenSpan> error_span, const RunOutcome& outcome)
{
    std::optional<Explanation> explanation = explain_run(passed_source_, report, error_span, outcome);
    showExplanation(explanation);
    return explanation;
}

// Hides the panel but keeps passed_source_, so that clearing the hint at the start of a run does
// not lose the text showRun needs.
void HintPanel::clear()
{
    showExplanation(std::nullopt);
}

void HintPanel::showExplanation(const std::optional<Explanation>& explanation)
{
    std::string block = explanation ? format_explanation(*explanation) : std::string();
    if (!block.empty())
        block.pop_back(); // the last line's "\n"
    text_->setPlainText(QString::fromStdString(block));
    // Visibility follows the formatted text, not the optional: an explanation that formats to
    // nothing hides the panel too.
    setVisible(!block.empty());
    section_ = explanation ? QString::fromUtf8(explanation->section.data(), static_cast<qsizetype>(explanation->section.size())) : QString();
}

} // namespace tarvik
