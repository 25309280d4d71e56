// SPDX-License-Identifier: MIT
#pragma once
// Colour reduction for the palette pictures: an image with per-pixel alpha becomes an 8-bit
// indexed image whose colour table carries the alpha values.

#include <QImage>

namespace art {

// Reduces `image` to at most `maxColours` colours (2 to 256) by median cut over alpha, red,
// green and blue; an image that already has few enough colours keeps them exactly.
QImage ToIndexed(const QImage& image, int maxColours);

} // namespace art
