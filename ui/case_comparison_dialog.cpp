/*
 * Shows a test's input, expected output and actual output in three read-only panes under a summary
 * line. showCase fills the summary and passes each pane to showExcerpt, which sets its caption and
 * text and has mark_line highlight the differing line. The dialog can be filled again for another
 * case, since every call replaces the captions, texts and marks of the last one.
 */
#include "ui/case_comparison_dialog.h"

#include "grade/task_folder.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tarvik {
namespace {

QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPlainTextEdit* text_view()
{
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    view->setFont(font);
    return view;
}

// Marks the 1-based line across the whole width and scrolls to it; nothing
// when the text has no such line.
void mark_line(QPlainTextEdit& view, int line)
{
    QList<QTextEdit::ExtraSelection> marks;
    // Block numbers start at 0, lines at 1.
    const QTextBlock block = view.document()->findBlockByNumber(line - 1);
    if (line > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xd0, 0xd0));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        // The cursor selects nothing; the full-width property is what extends the mark over the
        // line.
        mark.cursor = QTextCursor(block);
        marks << mark;
        view.setTextCursor(mark.cursor);
        view.centerCursor();
    }
    // Set even when the list is empty, which removes a mark left by the previous case.
    view.setExtraSelections(marks);
}

// Input bytes as the lines a run reads.
QString input_lines(std::string_view bytes)
{
    QStringList texts;
    for (std::string_view line; take_input_line(bytes, line);)
        texts << from_utf8(line);
    return texts.join(QLatin1Char('\n'));
}

} // namespace

CaseComparisonDialog::CaseComparisonDialog(QWidget* parent) : QDialog(parent)
{
    summary_ = new QLabel;
    summary_->setTextFormat(Qt::PlainText);
    input_ = text_view();
    expected_ = text_view();
    actual_ = text_view();

    auto* columns = new QGridLayout;
    const Pane panes[] = { { "Wejście", new QLabel, input_ },
                           { "Oczekiwane wyjście", new QLabel, expected_ },
                           { "Otrzymane wyjście", new QLabel, actual_ } };
    // panes_ keeps the pointers and fixed captions for later calls. The widgets have no parent
    // yet; they become the dialog's children when the grid joins its layout below.
    for (int k = 0; k < 3; ++k) {
        panes_[k] = panes[k];
        panes[k].label->setText(QString::fromUtf8(panes[k].caption));
        panes[k].label->setBuddy(panes[k].view);
        panes[k].view->setAccessibleName(QString::fromUtf8(panes[k].caption));
        columns->addWidget(panes[k].label, 0, k);
        columns->addWidget(panes[k].view, 1, k);
    }
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(2, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so pressing it emits rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    resize(900, 480);
}

QString CaseComparisonDialog::summary() const { return summary_->text(); }

QString CaseComparisonDialog::caption(const QPlainTextEdit* view) const
{
    for (const Pane& pane : panes_)
        if (pane.view == view)
            return pane.label->text();
    return {};
}

// A cut text's caption says so, and where its excerpt begins; the marked line
// is counted in the whole text.
void CaseComparisonDialog::showExcerpt(const Pane& pane, const Excerpt& excerpt, const QString& text, int marked_line)
{
    // Starts from the pane's fixed caption, not the label's text, so the note about a cut does not
    // pile up from case to case.
    QString caption = QString::fromUtf8(pane.caption);
    if (excerpt.cut)
        caption += QStringLiteral(" (fragment od wiersza ") + QString::number(excerpt.first_line) + QLatin1Char(')');
    pane.label->setText(caption);
    pane.view->setPlainText(text);
    mark_line(*pane.view, marked_line > 0 ? marked_line - excerpt.first_line + 1 : 0);
}

void CaseComparisonDialog::showCase(const QString& name, std::string_view verdict, const Excerpt& input,
                                    const Excerpt& expected, const Excerpt& actual,
                                    const std::optional<Difference>& difference)
{
    setWindowTitle(QStringLiteral("Test ") + name + QStringLiteral(" — Tarvik"));
    QString summary = QStringLiteral("Wynik: ") + from_utf8(verdict);
    if (difference)
        summary += QStringLiteral(", pierwsza różnica w wierszu ") + QString::number(difference->line) + QLatin1Char('.');
    summary_->setText(summary);
    // Zero stands for no difference, and then neither output is marked.
    const int line = difference ? difference->line : 0;
    showExcerpt(panes_[0], input, input_lines(input.text), 0);
    showExcerpt(panes_[1], expected, from_utf8(expected.text), line);
    showExcerpt(panes_[2], actual, from_utf8(actual.text), line);
    // The dialog may already be open behind another window, so showing it alone would not bring it
    // forward.
    show();
    raise();
    activateWindow();
}

} // namespace tarvik
