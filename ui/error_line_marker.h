#pragma once

#include <QObject>

class QsciScintilla;

namespace tarvik {

// Marks the line of the first error of a check: a sign in the margin and a
// tinted line, until the text is next edited.
class ErrorLineMarker final : public QObject {
    Q_OBJECT

public:
    explicit ErrorLineMarker(QsciScintilla& editor);

    // Marks the 0-based line and puts the caret there; column is 1-based, 0 for the line start.
    void mark(int line, int column);
    void clear();
    int markedLine() const { return line_; }

private:
    QsciScintilla& editor_;
    int sign_;
    int tint_;
    int line_ { -1 };
};

} // namespace tarvik
