#include "ui/console_window.h"

#include "ui/console_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarvik {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window), Memo1(new ConsoleView(text_, this))
{
    setWindowTitle(QStringLiteral("Tarvik  Console"));
    resize(653, 365);
    Memo1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TForm2::clearConsole()
{
    text_.clear();
    Memo1->linesChanged();
}

void TForm2::refresh()
{
    Memo1->linesChanged();
}

bool TForm2::showsAllLines() const
{
    return Memo1->shownLines() == text_.lines().size();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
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
