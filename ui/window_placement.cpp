#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>

namespace tarvik {

void centre_on_screen(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace tarvik
