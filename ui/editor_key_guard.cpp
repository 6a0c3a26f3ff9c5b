/*
 * Filters the editor's key presses and swallows a chord that would otherwise type its character.
 */
#include "ui/editor_key_guard.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

namespace tarvik {
namespace {

bool types_text(const QKeyEvent& key)
{
    // Ctrl with a letter often carries a control character as its text; that does not count as
    // typing, so such keys pass through.
    const QString text = key.text();
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isNull() || c.category() == QChar::Other_Control; });
}

} // namespace

EditorKeyGuard::EditorKeyGuard(QsciScintilla& editor) : QObject(&editor), editor_(editor)
{
    editor_.installEventFilter(this);
}

bool EditorKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Exactly one of the three modifiers must be held. Shift was masked out, so Ctrl+Shift+1 is
    // still a chord, while Ctrl+Alt equals none of these values.
    const bool chord = modifiers == Qt::ControlModifier || modifiers == Qt::AltModifier || modifiers == Qt::MetaModifier;
    // Shift stays in here, since boundTo compares the whole combination.
    const int combination = key->key() | static_cast<int>(key->modifiers() & ~Qt::KeypadModifier);
    return chord && types_text(*key) && editor_.standardCommands()->boundTo(combination) == nullptr;
}

} // namespace tarvik
