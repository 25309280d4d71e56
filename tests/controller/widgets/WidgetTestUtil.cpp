// SPDX-License-Identifier: MIT
#include "WidgetTestUtil.h"

#include <QPainter>
#include <QTest>
#include <QWindow>
#include <cstdlib>

namespace wt {

// Makes test pictures, renders widgets to pixels and judges those pixels, sends mouse input
// through a widget's top-level window and collects the messages a window got. Shot gives the image
// that InkBox and SameColor probe. The click helpers use windowHandle(), which exists only once
// the native window does, so show the window first.
QImage Solid(QSize size, QColor color) {
    QImage image(size, color.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QImage PaletteWithHole(QSize size, QColor color) {
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), color.rgb()});
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The half is rounded down: at width 5, columns 0 and 1 are transparent and 2 to 4
            // coloured.
            image.setPixel(x, y, x < size.width() / 2 ? 0 : 1);
        }
    }
    return image;
}

QImage Shot(QWidget& widget) {
    QWidget* top = widget.window();
    const QImage whole = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return whole.copy(QRect(widget.mapTo(top, QPoint(0, 0)), widget.size()));
}

void WindowClick(QWidget& widget, QPoint at) {
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(widget.window(), at));
}

void WindowDoubleClick(QWidget& widget, QPoint at) {
    QTest::mouseDClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                       widget.mapTo(widget.window(), at));
}

bool SameColor(QRgb a, QColor b, int tolerance) {
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

QRect InkBox(const QImage& image, QColor background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!SameColor(image.pixel(x, y), background, 40)) {
                // Uniting with a null rectangle gives the other one, so the first differing pixel
                // starts the box; without any, it stays null. Pixels (2,3) and (5,4) give a 4 by 2
                // box at (2,3).
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

std::vector<Msg> Received(const MsgSpy& spy, const MsgWnd& window) {
    std::vector<Msg> messages;
    for (const MsgRecord& record : spy.To(window)) {
        messages.push_back(Msg{record.message, record.wParam, record.lParam});
    }
    return messages;
}

} // namespace wt
