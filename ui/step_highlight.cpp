#include "ui/step_highlight.h"

#include "analysis/token_list.h"
#include "interp/code.h"
#include "trace/highlighted_tokens.h"

#include <Qsci/qsciscintilla.h>

namespace tarvik {

StepHighlight::StepHighlight(QsciScintilla& editor)
    : editor_(editor)
    , tint_(editor.markerDefine(QsciScintilla::Background))
    , box_(editor.indicatorDefine(QsciScintilla::FullBoxIndicator))
{
    editor_.setIndicatorDrawUnder(true, box_);
    setColours(colours_of(Contrast::normal));
}

// The box is opaque: its colour is the one the text stands on.
void StepHighlight::setColours(const Colours& colours)
{
    editor_.setMarkerBackgroundColor(colours.step_line, tint_);
    editor_.setIndicatorForegroundColor(colours.step_box, box_);
    editor_.setIndicatorOutlineColor(colours.step_outline, box_);
}

// Scintilla counts bytes, as the token list does.
long StepHighlight::position(const TokenList& tokens, int token) const
{
    const long line_start = editor_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(tokens.line(token)));
    return line_start + static_cast<long>(tokens.column(token)) - 1;
}

void StepHighlight::show(const TokenList& tokens, const StepSite& site)
{
    clear();
    const TokenSpan span = highlighted_tokens(site);
    line_ = tokens.line(site.span.first);
    start_ = position(tokens, span.first);
    end_ = position(tokens, span.last) + static_cast<long>(tokens.text(span.last).size());
    editor_.markerAdd(line_, tint_);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(box_));
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start_), end_ - start_);
    editor_.ensureLineVisible(tokens.line(span.last));
    editor_.ensureLineVisible(line_);
}

void StepHighlight::clear()
{
    if (line_ < 0)
        return;
    editor_.markerDeleteAll(tint_);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(box_));
    editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0ul,
                          editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH));
    line_ = -1;
}

QString StepHighlight::tokensShown() const
{
    return line_ < 0 ? QString() : editor_.text(static_cast<int>(start_), static_cast<int>(end_));
}

} // namespace tarvik
