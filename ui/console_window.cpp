/*
 * Joins the output text, the line being typed and the view that draws them into one top-level
 * window. Key presses meant for the view are caught by the event filter and become either signals
 * or characters that handleKeys gives to input_, which works on the same text_ as the view. A
 * change to the text reaches the view through refresh, which handleKeys and clearConsole both
 * call.
 */
#include "ui/console_window.h"

#include "ui/console_view.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarvik {

ConsoleWindow::ConsoleWindow(QWidget* parent) : QWidget(parent, Qt::Window), view_(new ConsoleView(text_, this))
{
    setWindowTitle(QStringLiteral("Tarvik  Console"));
    resize(653, 365);
    centre_on_screen(*this);
    // The filter gets the view's key presses before the view does, so typing works while the view
    // has the focus.
    view_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void ConsoleWindow::clearConsole()
{
    text_.clear();
    refresh();
}

void ConsoleWindow::refresh()
{
    const ConsoleInput::State state = input_.state();
    view_->setCaretShown(state == ConsoleInput::State::requested || state == ConsoleInput::State::reading);
    view_->linesChanged();
}

bool ConsoleWindow::showsAllLines() const
{
    return view_->shownLines() == text_.added();
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but any other modifier beside Ctrl makes this a different
        // key; Ctrl+D below allows extra modifiers.
        if (key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            emit stopRequested();
            return true;
        }
        if (key->key() == Qt::Key_D && key->modifiers().testFlag(Qt::ControlModifier)) {
            emit inputEnded();
            return true;
        }
        if (key->key() == Qt::Key_Backspace)
            handleKeys(QString(QChar(ConsoleInput::backspace)));
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            handleKeys(QString(QChar(ConsoleInput::enter)));
        else if (!key->text().isEmpty())
            handleKeys(key->text());
        else
            return false; // navigation keys scroll the view
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ConsoleWindow::handleKeys(const QString& typed)
{
    input_.key(typed.toStdString());
    refresh();
    // The state is read after the key was handled, so the signal follows the key that completed
    // the line, with the view already up to date.
    if (input_.state() == ConsoleInput::State::entered)
        emit inputEntered();
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace tarvik
