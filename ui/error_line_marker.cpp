/*
 * Shows the place of an error in the editor with margin and line markers, a box indicator and the
 * caret. The constructor reserves the marker and indicator numbers, setColours gives them their
 * look, and mark and clear put them on and take them off. A line_ of -1 means that nothing is
 * marked, and clear relies on it.
 */
#include "ui/error_line_marker.h"

#include <Qsci/qsciscintilla.h>

namespace tarvik {

ErrorLineMarker::ErrorLineMarker(QsciScintilla& editor)
    : editor_(editor)
    , sign_(editor.markerDefine(QsciScintilla::RightTriangle))
    , tint_(editor.markerDefine(QsciScintilla::Background))
    , report_tint_(editor.markerDefine(QsciScintilla::Background))
    , box_(editor.indicatorDefine(QsciScintilla::StraightBoxIndicator))
{
    editor_.setIndicatorDrawUnder(false, box_);
    setColours(colours_of(Contrast::normal));
}

void ErrorLineMarker::setColours(const Colours& colours)
{
    editor_.setMarkerBackgroundColor(colours.error_sign, sign_);
    editor_.setMarkerForegroundColor(colours.error_sign, sign_);
    editor_.setMarkerBackgroundColor(colours.error_line, tint_);
    editor_.setMarkerBackgroundColor(colours.report_line, report_tint_);
    // An outline only: the text keeps its background.
    editor_.setIndicatorForegroundColor(colours.error_sign, box_);
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, static_cast<unsigned long>(box_), 0L);
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, static_cast<unsigned long>(box_), 255L);
}

void ErrorLineMarker::mark(const std::optional<ErrorMarks>& marks)
{
    // The old marks go first, so at most one error is shown; an empty value or a line outside the
    // text just clears.
    clear();
    if (!marks || marks->place.line < 0 || marks->place.line >= editor_.lines())
        return;
    const int line = static_cast<int>(marks->place.line);
    // Lines count from 0 but columns from 1: column 5 becomes index 4, and column 0 or less falls
    // back to the start of the line.
    const int index = marks->place.column > 0 ? static_cast<int>(marks->place.column - 1) : 0;
    line_ = line;
    editor_.markerAdd(line, sign_);
    editor_.markerAdd(line, tint_);
    if (marks->report_line >= 0 && marks->report_line < editor_.lines()) {
        report_line_ = static_cast<int>(marks->report_line);
        editor_.markerAdd(report_line_, report_tint_);
    }
    editor_.setCursorPosition(line, index);
    const long place = editor_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Indicators are measured in bytes, and a letter such as ą takes two in UTF-8, so the editor
    // is asked where the next character starts. At the end of the text both positions are equal,
    // and the length becomes 1.
    const long after = editor_.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(place));
    editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(box_));
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(place), std::max(after - place, 1L));
    editor_.ensureLineVisible(line);
}

void ErrorLineMarker::clear()
{
    // Returns at once when nothing is marked, so calling it repeatedly costs little.
    if (line_ < 0)
        return;
    // Markers move with their lines as the text is edited, so they are removed by number from the
    // whole text and not from the remembered line.
    editor_.markerDeleteAll(sign_);
    editor_.markerDeleteAll(tint_);
    editor_.markerDeleteAll(report_tint_);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(box_));
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0ul, editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH));
    line_ = -1;
    report_line_ = -1;
}

} // namespace tarvik
