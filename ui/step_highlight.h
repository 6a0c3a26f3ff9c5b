#pragma once

#include "ui/colours.h"

#include <QObject>

class QsciScintilla;

namespace tarvik {

class TokenList;
struct StepSite;

// Shows the step about to run: its line tinted, and its own tokens boxed (a
// whole statement; for a for, the part about to run; for an if, its
// condition).
class StepHighlight final : public QObject {
    Q_OBJECT

public:
    explicit StepHighlight(QsciScintilla& editor);

    void show(const TokenList& tokens, const StepSite& site);
    void clear();
    void setColours(const Colours& colours);

    int line() const { return line_; }   // -1 when nothing is shown
    QString tokensShown() const;         // the text in the box

private:
    long position(const TokenList& tokens, int token) const;

    QsciScintilla& editor_;
    int tint_;
    int box_;
    int line_ { -1 };
    long start_ { 0 };
    long end_ { 0 };
};

} // namespace tarvik
