#pragma once

#include <QObject>

class QsciScintilla;

namespace tarvik {

// Keeps shortcuts out of the text: a key pressed with Ctrl or with Alt that
// neither a command nor the editor takes (Ctrl+1, Ctrl+., Alt+5) would type
// its character; it types nothing. Ctrl with Alt is left alone: that is how
// AltGr reaches some systems, and it types Polish letters.
class EditorKeyGuard final : public QObject {
    Q_OBJECT

public:
    explicit EditorKeyGuard(QsciScintilla& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QsciScintilla& editor_;
};

} // namespace tarvik
