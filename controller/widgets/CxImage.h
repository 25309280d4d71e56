// SPDX-License-Identifier: MIT
#pragma once
// A decoded picture of the controller, drawn at its natural size: pictures with per-pixel alpha
// are composited source-over onto what lies beneath, opaque pictures are copied 1:1. Sizes are
// in the toolkit's coordinates: a picture of device pixel ratio 2 (drawn for screens of that
// ratio) has the size of its ordinary form and is drawn pixel for pixel on such a screen.

#include <QImage>

class QPainter;
class QPoint;

class CxImage {
public:
    CxImage() = default;

    // Fills the image from the picture resource with this id. False (and the image unchanged)
    // when the resource is absent.
    bool LoadFromResource(unsigned id);
    // Takes any decoded picture; a null one is refused and leaves the image unchanged.
    bool Load(const QImage& image);
    // Back to empty: no picture, width and height 0.
    void Destroy();

    bool IsNull() const { return m_image.isNull(); }
    int GetWidth() const { return qRound(m_image.deviceIndependentSize().width()); }
    int GetHeight() const { return qRound(m_image.deviceIndependentSize().height()); }
    bool HasAlpha() const { return m_image.hasAlphaChannel(); }
    const QImage& Image() const { return m_image; }

    // Draws the picture with its top-left corner at `at`; nothing when empty.
    void Draw(QPainter& painter, QPoint at) const;

private:
    QImage m_image; // premultiplied ARGB when the picture has alpha, else opaque RGB
};
