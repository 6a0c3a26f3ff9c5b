#include "ui/error_line_marker.h"

#include <Qsci/qsciscintilla.h>

namespace tarvik {

ErrorLineMarker::ErrorLineMarker(QsciScintilla& editor)
    : editor_(editor)
    , sign_(editor.markerDefine(QsciScintilla::RightTriangle))
    , tint_(editor.markerDefine(QsciScintilla::Background))
{
    editor_.setMarkerBackgroundColor(QColor(0xC0, 0x20, 0x20), sign_);
    editor_.setMarkerForegroundColor(QColor(0x80, 0x00, 0x00), sign_);
    editor_.setMarkerBackgroundColor(QColor(0xFF, 0xDD, 0xDD), tint_);
}

void ErrorLineMarker::mark(int line, int column)
{
    clear();
    if (line < 0 || line >= editor_.lines())
        return;
    line_ = line;
    editor_.markerAdd(line, sign_);
    editor_.markerAdd(line, tint_);
    editor_.setCursorPosition(line, column > 0 ? column - 1 : 0);
    editor_.ensureLineVisible(line);
}

void ErrorLineMarker::clear()
{
    if (line_ < 0)
        return;
    editor_.markerDeleteAll(sign_);
    editor_.markerDeleteAll(tint_);
    line_ = -1;
}

} // namespace tarvik
