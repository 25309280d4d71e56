// SPDX-License-Identifier: MIT
#include "CxImage.h"

#include "res/Resources.h"

#include <QPainter>

// Holds one decoded picture ready for painting: Load picks the pixel format by whether there is an
// alpha channel, and Draw picks the composition mode by the same test.
bool CxImage::LoadFromResource(unsigned id) {
    return Load(res::Picture(id));
}

bool CxImage::Load(const QImage& image) {
    if (image.isNull()) {
        return false;
    }
    // Converted once here, so that painting only blits.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    return true;
}

void CxImage::Destroy() {
    m_image = QImage();
}

void CxImage::Draw(QPainter& painter, QPoint at) const {
    if (m_image.isNull()) {
        return;
    }
    // The painter belongs to the caller, so its mode is saved here and put back after the blit.
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(m_image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                         : QPainter::CompositionMode_Source);
    painter.drawImage(at, m_image);
    painter.setCompositionMode(mode);
}
