// SPDX-License-Identifier: MIT
#pragma once
// Text layout of the owner-drawn widgets, given as the DrawText format flags (DT_...) that the
// panels pass (for example 0x40024: left-aligned, centred vertically, one line, word ellipsis).

#include <QString>

class QFontMetrics;
class QPainter;
class QRect;

namespace dt {
inline constexpr unsigned kLeft = 0x0;
inline constexpr unsigned kCenter = 0x1;
inline constexpr unsigned kRight = 0x2;
inline constexpr unsigned kTop = 0x0;
inline constexpr unsigned kVCenter = 0x4;
inline constexpr unsigned kBottom = 0x8;
inline constexpr unsigned kWordBreak = 0x10;
inline constexpr unsigned kSingleLine = 0x20;
inline constexpr unsigned kWordEllipsis = 0x40000;
} // namespace dt

// `text` cut after its last whole word that leaves room for "..." within `width` pixels
// (or, when not even the first word fits, cut inside that word); unchanged when it fits.
QString ElideAtWord(const QFontMetrics& metrics, const QString& text, int width);

// Draws `text` into `rect` (clipped to it) with the painter's font and pen, laid out by the
// format flags above.
void DrawFormattedText(QPainter& painter, const QRect& rect, const QString& text, unsigned format);
