// SPDX-License-Identifier: MIT
#pragma once
// Fixtures of the widget tests: a parent window that records nothing itself (the message spy
// does), pictures made on the spot, and pixel probes of rendered widgets.

#include "platform/MsgWnd.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <vector>

namespace wt {

// A picture of one colour; a colour with alpha below 255 gives it an alpha channel.
QImage Solid(QSize size, QColor color);
// An 8-bit palette picture whose left half uses a fully transparent palette entry.
QImage PaletteWithHole(QSize size, QColor color);

// The widget as it looks on its parent: the parent rendered and cut to the widget's rectangle.
QImage Shot(QWidget& widget);
// The bounding box of the pixels of `image` that differ clearly from `background`.
QRect InkBox(const QImage& image, QColor background);
bool SameColor(QRgb a, QColor b, int tolerance = 2);

// A click or double click at a point of `widget`, delivered to its window as the window system
// would: open popups see it first, and a double click arrives as press, release, double click,
// release.
void WindowClick(QWidget& widget, QPoint at);
void WindowDoubleClick(QWidget& widget, QPoint at);

// The messages a window received, without the recipient.
struct Msg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Msg&) const = default;
};
std::vector<Msg> Received(const MsgSpy& spy, const MsgWnd& window);

} // namespace wt
