#pragma once

#include <QFont>

namespace tarvik {

// The editor's fixed-width font at the given size.
inline QFont editor_font(int points)
{
    QFont font(QStringLiteral("Courier New"), points);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace tarvik
