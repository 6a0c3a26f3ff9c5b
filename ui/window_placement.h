#pragma once

class QWidget;

namespace tarvik {

// Moves a top-level window, at its present size, to the centre of its screen.
void centre_on_screen(QWidget& window);

} // namespace tarvik
