#include "ui/pseudocode_panel.h"

#include "analysis/check_source.h"
#include "diagram/program_shape.h"
#include "interp/code.h"
#include "ui/editor_font.h"

#include <QTextBlock>

#include <algorithm>

namespace tarvik {
namespace {

const QColor step_background(0xcc, 0xdd, 0xff);
const QColor marked_background(0xee, 0xee, 0xee);

} // namespace

PseudocodePanel::PseudocodePanel(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(editor_font(10));
    setAccessibleName(QStringLiteral("Pseudokod"));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const int row = textCursor().blockNumber();
        if (row >= 0 && row < static_cast<int>(lines_.size()))
            emit lineChosen(lines_[static_cast<std::size_t>(row)].line);
    });
    showProgram(CheckReport {});
}

void PseudocodePanel::showProgram(const CheckReport& report)
{
    if (const std::optional<std::string> refusal = drawing_refusal(report, Drawing::pseudocode)) {
        showNothing(QString::fromStdString(*refusal));
        return;
    }
    lines_ = pseudocode(report);
    const QSignalBlocker quiet(this);
    setPlainText(QString::fromStdString(pseudocode_text(lines_)));
    current_ = marked_ = -1;
    updateMarks();
}

void PseudocodePanel::showNothing(const QString& why)
{
    lines_.clear();
    const QSignalBlocker quiet(this);
    setPlainText(why);
    current_ = marked_ = -1;
    updateMarks();
}

void PseudocodePanel::showStep(const StepSite* next)
{
    current_ = -1;
    for (std::size_t k = 0; next && k < lines_.size(); ++k) {
        const std::vector<int>& steps = lines_[k].step_tokens;
        if (std::find(steps.begin(), steps.end(), next->span.first) != steps.end()) {
            current_ = static_cast<int>(k);
            break;
        }
    }
    updateMarks();
    if (current_ >= 0) {
        QTextCursor cursor(document()->findBlockByNumber(current_));
        const QSignalBlocker quiet(this);
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

void PseudocodePanel::markLine(int line)
{
    marked_ = -1;
    for (std::size_t k = 0; k < lines_.size(); ++k)
        if (lines_[k].line == line) {
            marked_ = static_cast<int>(k);
            break;
        }
    updateMarks();
}

void PseudocodePanel::updateMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    const auto mark = [&](int row, const QColor& colour) {
        if (row < 0)
            return;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document()->findBlockByNumber(row));
        selection.format.setBackground(colour);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(selection);
    };
    mark(marked_, marked_background);
    mark(current_, step_background);
    setExtraSelections(marks);
}

} // namespace tarvik
