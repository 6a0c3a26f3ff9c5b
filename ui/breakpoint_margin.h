#pragma once

#include "ui/colours.h"

#include <QObject>

#include <set>

class QsciScintilla;

namespace tarvik {

// The breakpoints: a red dot in the editor's margin on each line that has
// one, toggled by a click in the margin or on the caret's line. The dots are
// markers, so they move with their lines while the text is edited.
class BreakpointMargin final : public QObject {
    Q_OBJECT

public:
    explicit BreakpointMargin(QsciScintilla& editor);

    // Lines are 0-based.
    void toggle(int line);
    void toggleAtCaret();
    bool empty() const;
    void setColours(const Colours& colours);
    std::set<int> lines() const;

signals:
    void toggled(int line, bool on);

private:
    QsciScintilla& editor_;
    int dot_;
};

} // namespace tarvik
