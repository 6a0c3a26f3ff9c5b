/*
 * Mirrors the console text in a read-only text box and passes typed keys to the input. The box's
 * key presses are caught by eventFilter, go through FormKeyPress to input_, and refresh then
 * copies the changed lines into the box. The box holds shown_lines_ lines, so code that changes
 * its text must keep that count in step. An entered line, Ctrl+C and closing leave as signals.
 */
#include "console/console_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tarvik {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window), Memo1(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Tarvik  Console"));
    resize(653, 365);

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    Memo1->setFont(font);
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(palette);
    Memo1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

// The count must fall to 0 together with the box, or the next refresh would leave out that many
// lines at the start.
void TForm2::clearConsole()
{
    text_.clear();
    Memo1->clear();
    shown_lines_ = 0;
}

void TForm2::refresh()
{
    const std::size_t first = text_.take_first_changed();
    const auto& lines = text_.lines();
    if (first >= lines.size() && shown_lines_ == lines.size())
        return;

    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    if (first < shown_lines_) {
        // Drop the lines from `first` on, with the break before them.
        if (first == 0) {
            cursor.select(QTextCursor::Document);
        } else {
            cursor.setPosition(Memo1->document()->findBlockByNumber(static_cast<int>(first) - 1).position());
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        shown_lines_ = first;
    }
    QString added;
    for (std::size_t k = shown_lines_; k < lines.size(); ++k) {
        if (k > 0)
            added += QLatin1Char('\n');
        added += QString::fromStdString(lines[k]);
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    cursor.endEditBlock();
    shown_lines_ = lines.size();
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the key's text, which may hold a control character that would be typed.
        // Ctrl+C asks for a stop here and does not copy the selection.
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            emit stopRequested();
            return true;
        }
        if (key->key() == Qt::Key_Backspace)
            FormKeyPress(QString(QChar(ConsoleInput::backspace)));
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            FormKeyPress(QString(QChar(ConsoleInput::enter)));
        else if (!key->text().isEmpty())
            FormKeyPress(key->text());
        else
            return false; // navigation keys scroll the memo
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::FormKeyPress(const QString& typed)
{
    input_.key(typed.toStdString());
    // Refreshed before the signal, so the box already shows the typed text when a receiver acts on
    // the entered line.
    refresh();
    if (input_.state() == ConsoleInput::State::entered)
        emit inputEntered();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace tarvik
