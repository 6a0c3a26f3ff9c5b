#include "ui/case_comparison_dialog.h"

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
    const QTextBlock block = view.document()->findBlockByNumber(line - 1);
    if (line > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xd0, 0xd0));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks << mark;
        view.setTextCursor(mark.cursor);
        view.centerCursor();
    }
    view.setExtraSelections(marks);
}

QString joined(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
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
    const struct {
        const char* caption;
        QPlainTextEdit* view;
    } panes[] = { { "Wejście", input_ }, { "Oczekiwane wyjście", expected_ }, { "Otrzymane wyjście", actual_ } };
    for (int k = 0; k < 3; ++k) {
        columns->addWidget(new QLabel(QString::fromUtf8(panes[k].caption)), 0, k);
        columns->addWidget(panes[k].view, 1, k);
    }
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(2, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    resize(900, 480);
}

QString CaseComparisonDialog::summary() const { return summary_->text(); }

void CaseComparisonDialog::showCase(const QString& name, std::string_view verdict, const std::vector<std::string>& input,
                                    std::string_view expected, std::string_view actual,
                                    const std::optional<Difference>& difference)
{
    setWindowTitle(QStringLiteral("Test ") + name + QStringLiteral(" — Tarvik"));
    QString summary = QStringLiteral("Wynik: ") + from_utf8(verdict);
    if (difference)
        summary += QStringLiteral(", pierwsza różnica w wierszu ") + QString::number(difference->line) + QLatin1Char('.');
    summary_->setText(summary);
    input_->setPlainText(joined(input));
    expected_->setPlainText(from_utf8(expected));
    actual_->setPlainText(from_utf8(actual));
    const int line = difference ? difference->line : 0;
    mark_line(*expected_, line);
    mark_line(*actual_, line);
    show();
    raise();
    activateWindow();
}

} // namespace tarvik
