/*
 * Computes window positions from the part of the screen that is free of panels and taskbars.
 */
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvik {

void centre_on_screen(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void place_beside(QWidget& window, const QWidget& other, int narrowest)
{
    const QScreen* screen = other.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = other.frameGeometry();
    // resize() takes the size without the frame, while the room is measured with it.
    const int frame = window.frameGeometry().width() - window.width();
    const int right = room.right() - beside.right();
    const int left = beside.left() - room.left();
    // With 500 pixels free at best, a 700 pixel window shrinks to 500; if narrowest is 600, it
    // stays 600 and overlaps the other.
    const int width = std::max(narrowest, std::min(window.width() + frame, std::max(left, right)));
    window.resize(width - frame, window.height());
    const int x = right >= left ? std::min(beside.right() + 1, room.right() + 1 - width) : std::max(beside.left() - width, room.left());
    window.move(x, std::max(room.top(), std::min(beside.top(), room.bottom() + 1 - window.frameGeometry().height())));
}

} // namespace tarvik
