#pragma once

#include "analysis/explanation.h"
#include "ui/colours.h"

#include <QObject>

#include <optional>

class QsciScintilla;

namespace tarvik {

// Marks a failed check, or a run's run-time error until the next run, until
// the text is next edited: the line its
// explanation names with a sign in the margin, a tint and a box around the
// place, where the caret goes; and, more lightly, the report's own line when
// it is another one (a missing ";" is reported at the next token).
class ErrorLineMarker final : public QObject {
    Q_OBJECT

public:
    explicit ErrorLineMarker(QsciScintilla& editor);

    void mark(const std::optional<ErrorMarks>& marks);
    void clear();
    void setColours(const Colours& colours);
    int markedLine() const { return line_; }
    int reportLine() const { return report_line_; }

private:
    QsciScintilla& editor_;
    int sign_;
    int tint_;
    int report_tint_;
    int box_;
    int line_ { -1 };
    int report_line_ { -1 };
};

} // namespace tarvik
