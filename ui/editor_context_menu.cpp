/*
 * Builds and opens the editor's right-click menu. The custom policy makes the editor emit a signal
 * with the click's position instead of showing a menu of its own; popUp then lets menu() refill
 * the one QMenu from the editor's present state and opens it at that place.
 */
#include "ui/editor_context_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace tarvik {

EditorContextMenu::EditorContextMenu(QsciScintilla& editor) : QObject(&editor), editor_(editor), menu_(new QMenu(&editor))
{
    editor_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&editor_, &QWidget::customContextMenuRequested, this, &EditorContextMenu::popUp);
}

// The shortcuts are the editor's own; the menu only names them.
QMenu* EditorContextMenu::menu()
{
    // Clearing deletes the previous items, which the menu owns, and their connections go with
    // them.
    menu_->clear();
    const auto item = [this](const QString& text, QKeySequence::StandardKey keys, bool enabled, auto handler) {
        // What follows the tab is displayed in the shortcut column but registers no shortcut, so
        // it cannot compete with the editor's own key.
        QAction* action = menu_->addAction(text + QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, &editor_, handler);
    };
    const bool writable = !editor_.isReadOnly();
    const bool selected = editor_.hasSelectedText();
    item(QStringLiteral("Cofnij"), QKeySequence::Undo, writable && editor_.isUndoAvailable(), &QsciScintilla::undo);
    item(QStringLiteral("Ponów"), QKeySequence::Redo, writable && editor_.isRedoAvailable(), &QsciScintilla::redo);
    menu_->addSeparator();
    item(QStringLiteral("Wytnij"), QKeySequence::Cut, writable && selected, &QsciScintilla::cut);
    item(QStringLiteral("Kopiuj"), QKeySequence::Copy, selected, &QsciScintilla::copy);
    item(QStringLiteral("Wklej"), QKeySequence::Paste, writable && !QApplication::clipboard()->text().isEmpty(), &QsciScintilla::paste);
    item(QStringLiteral("Usuń"), QKeySequence::Delete, writable && selected, &QsciScintilla::removeSelectedText);
    menu_->addSeparator();
    // A lambda, because triggered passes its checked flag, false here, and selectAll would take
    // that as a request to deselect.
    item(QStringLiteral("Zaznacz wszystko"), QKeySequence::SelectAll, editor_.length() > 0, [this] { editor_.selectAll(); });
    return menu_;
}

void EditorContextMenu::popUp(const QPoint& position)
{
    menu()->popup(editor_.viewport()->mapToGlobal(position));
}

} // namespace tarvik
