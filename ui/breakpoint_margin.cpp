/*
 * Keeps breakpoints as markers in the editor itself, with no list of its own, so the queries
 * search the editor's markers. Margin clicks and the caret command both go through toggle(), which
 * emits toggled() after the change.
 */
#include "ui/breakpoint_margin.h"

#include <Qsci/qsciscintilla.h>

namespace tarvik {

BreakpointMargin::BreakpointMargin(QsciScintilla& editor) : editor_(editor), dot_(editor.markerDefine(QsciScintilla::Circle))
{
    setColours(colours_of(Contrast::normal));
    for (const int margin : { 0, 1 })
        editor_.setMarginSensitivity(margin, true);
    connect(&editor_, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) { toggle(line); });
}

void BreakpointMargin::setColours(const Colours& colours)
{
    editor_.setMarkerBackgroundColor(colours.breakpoint, dot_);
    editor_.setMarkerForegroundColor(colours.breakpoint, dot_);
}

void BreakpointMargin::toggle(int line)
{
    if (line < 0 || line >= editor_.lines())
        return;
    // markersAtLine returns a bit mask, while dot_ is a marker number: marker 3 is bit 8.
    const bool on = (editor_.markersAtLine(line) & (1u << dot_)) == 0;
    if (on)
        editor_.markerAdd(line, dot_);
    else
        editor_.markerDelete(line, dot_);
    emit toggled(line, on);
}

void BreakpointMargin::toggleAtCaret()
{
    int line = 0, index = 0;
    editor_.getCursorPosition(&line, &index);
    toggle(line);
}

bool BreakpointMargin::empty() const
{
    return editor_.markerFindNext(0, 1u << dot_) < 0;
}

std::set<int> BreakpointMargin::lines() const
{
    std::set<int> found;
    // Each search resumes one line below the last hit and ends when the editor returns -1.
    for (int line = editor_.markerFindNext(0, 1u << dot_); line >= 0; line = editor_.markerFindNext(line + 1, 1u << dot_))
        found.insert(line);
    return found;
}

} // namespace tarvik
