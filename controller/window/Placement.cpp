// SPDX-License-Identifier: MIT
#include "window/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace window {

void CentreOnPrimaryScreen(QWidget* window, bool workArea) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = workArea ? screen->availableGeometry() : screen->geometry();
    // The frame's size, title bar and borders included, is what gets centred, matching move(),
    // which places the frame's corner.
    const QSize size = window->frameGeometry().size();
    // Example: an area of 1920 x 1040 at 0,40 and a frame of 401 x 301 give x = 960 - 200 = 760
    // and y = 40 + 520 - 150 = 410.
    window->move(area.x() + area.width() / 2 - size.width() / 2,
                 area.y() + area.height() / 2 - size.height() / 2);
}

} // namespace window
