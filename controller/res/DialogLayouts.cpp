// SPDX-License-Identifier: MIT
#include "DialogLayouts.h"

#include <QFontMetrics>
#include <cmath>

namespace res::layout {

// Measures a font's dialog base units, which DialogUnitsToPixels then uses to scale rectangles.
// The width halves the advance of 52 letters with rounding: 390 / 26 is 15, and (15 + 1) / 2 gives
// 8.
QSize DialogBaseUnits(const QFontMetrics& metrics) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average letter width, rounded to the nearest pixel.
    const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return {width, metrics.height()};
}

QRect DialogUnitsToPixels(const QRect& dialogUnits, QSize baseUnits) {
    const auto scale = [](int value, int base, int units) {
        return static_cast<int>(std::lround(static_cast<double>(value) * base / units));
    };
    // Edges are scaled, not sizes, so controls sharing an edge still meet. At base width 7, x 10
    // and width 5 give edges 18 and 26, hence 8 pixels, where scaling the width alone would give
    // 9.
    const int left = scale(dialogUnits.x(), baseUnits.width(), 4);
    const int top = scale(dialogUnits.y(), baseUnits.height(), 8);
    const int right = scale(dialogUnits.x() + dialogUnits.width(), baseUnits.width(), 4);
    const int bottom = scale(dialogUnits.y() + dialogUnits.height(), baseUnits.height(), 8);
    return {left, top, right - left, bottom - top};
}

} // namespace res::layout
