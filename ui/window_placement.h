#pragma once

class QWidget;

namespace tarvik {

// Moves a top-level window, at its present size, to the centre of its screen.
void centre_on_screen(QWidget& window);

// Moves a top-level window beside another on their screen, on the side with
// more room, narrowed to that room but not below `narrowest` pixels; where
// even that does not fit, it covers the other's edge on that side.
void place_beside(QWidget& window, const QWidget& other, int narrowest);

} // namespace tarvik
