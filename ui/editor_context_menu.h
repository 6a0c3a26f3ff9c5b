#pragma once

#include <QObject>

class QMenu;
class QsciScintilla;

namespace tarvik {

// The editor's right-click menu, in Polish: undo, redo, cut, copy, paste,
// delete and select all, each enabled when it can do something.
class EditorContextMenu final : public QObject {
    Q_OBJECT

public:
    explicit EditorContextMenu(QsciScintilla& editor);

    // The menu as it would open now.
    QMenu* menu();

private:
    void popUp(const QPoint& position);

    QsciScintilla& editor_;
    QMenu* menu_;
};

} // namespace tarvik
