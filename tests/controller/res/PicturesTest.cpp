// SPDX-License-Identifier: MIT
// Pictures, button faces and icons: present, at their exact sizes and pixel formats, also at
// twice their pixels for screens of device pixel ratio 2.

#include "res/DialogLayouts.h"
#include "res/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

enum class Pixels { Alpha, Opaque, Palette, OpaquePalette };

struct Entry {
    unsigned first, last; // a run of ids with the same size and format
    int width, height;
    Pixels pixels;
};

// The picture inventory.
constexpr Entry kPictures[] = {
    {111, 111, 246, 29, Pixels::Palette}, {112, 112, 27, 11, Pixels::Palette},
    {252, 252, 27, 11, Pixels::Palette},  {250, 250, 496, 284, Pixels::Alpha},
    {260, 260, 496, 284, Pixels::Opaque}, {305, 309, 496, 284, Pixels::Opaque},
    {253, 253, 19, 20, Pixels::Palette},  {254, 254, 25, 20, Pixels::Palette},
    {255, 258, 33, 36, Pixels::Alpha},    {303, 303, 11, 16, Pixels::Palette},
    {304, 304, 17, 24, Pixels::Palette},  {310, 317, 95, 21, Pixels::Alpha},
    {318, 318, 496, 5, Pixels::Alpha},    {321, 325, 14, 14, Pixels::Alpha},
    {327, 327, 14, 14, Pixels::Alpha},    {326, 326, 496, 5, Pixels::Opaque},
    {328, 328, 15, 16, Pixels::Alpha},    {329, 333, 64, 9, Pixels::Alpha},
};

// The button and tab faces.
constexpr Entry kFaces[] = {
    {200, 201, 124, 28, Pixels::Opaque}, {205, 208, 124, 28, Pixels::Opaque},
    {218, 219, 124, 28, Pixels::Opaque}, {202, 203, 116, 26, Pixels::OpaquePalette},
    {204, 204, 116, 26, Pixels::Opaque}, {212, 213, 116, 26, Pixels::OpaquePalette},
    {214, 214, 116, 26, Pixels::Opaque}, {215, 216, 116, 26, Pixels::OpaquePalette},
    {217, 217, 116, 26, Pixels::Opaque}, {209, 211, 34, 26, Pixels::Opaque},
    {220, 222, 291, 26, Pixels::Opaque},
};

// At scale 2 the image has twice the pixels and keeps its inventory size for the toolkit.
void ExpectImage(const QImage& image, unsigned id, const Entry& e, int scale) {
    ASSERT_FALSE(image.isNull()) << id;
    EXPECT_EQ(image.size(), QSize(e.width, e.height) * scale) << id;
    EXPECT_EQ(image.devicePixelRatio(), scale) << id;
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(e.width, e.height)) << id;
    const bool indexed = image.format() == QImage::Format_Indexed8;
    switch (e.pixels) {
    case Pixels::Alpha:
        EXPECT_TRUE(image.hasAlphaChannel()) << id;
        EXPECT_FALSE(indexed) << id;
        break;
    case Pixels::Opaque:
        EXPECT_FALSE(image.hasAlphaChannel()) << id;
        EXPECT_FALSE(indexed) << id;
        break;
    case Pixels::Palette:
        EXPECT_TRUE(indexed) << id;
        EXPECT_LE(image.colorCount(), 256) << id;
        break;
    case Pixels::OpaquePalette:
        EXPECT_TRUE(indexed) << id;
        EXPECT_FALSE(image.hasAlphaChannel()) << id;
        break;
    }
}

TEST(Pictures, EveryInventoryPictureHasItsSizeAndFormat) {
    EXPECT_EQ(res::ScreenScale(), 1); // the offscreen screen's ratio is 1
    for (const int scale : {1, 2}) {
        for (const Entry& e : kPictures) {
            for (unsigned id = e.first; id <= e.last; ++id) {
                ExpectImage(res::Picture(id, scale), id, e, scale);
            }
        }
    }
    EXPECT_EQ(res::Picture(250), res::Picture(250, 1));
    EXPECT_TRUE(res::Picture(250, 3).isNull()); // only the two scales are drawn
}

TEST(Pictures, EveryFaceHasItsSizeAndFormat) {
    for (const int scale : {1, 2}) {
        for (const Entry& e : kFaces) {
            for (unsigned id = e.first; id <= e.last; ++id) {
                ExpectImage(res::ButtonFace(id, scale), id, e, scale);
            }
        }
    }
}

TEST(Pictures, TheLargerPicturesAreTheSameDrawing) {
    // Reduced to the ordinary size, a picture drawn at twice its pixels is the ordinary one
    // within the rounding of its edges.
    for (const unsigned id : {250u, 305u, 255u, 321u}) {
        const QImage ordinary = res::Picture(id, 1).convertToFormat(QImage::Format_ARGB32);
        const QImage reduced =
            res::Picture(id, 2)
                .convertToFormat(QImage::Format_ARGB32)
                .scaled(ordinary.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int far = 0;
        for (int y = 0; y < ordinary.height(); ++y) {
            for (int x = 0; x < ordinary.width(); ++x) {
                const QRgb a = ordinary.pixel(x, y);
                const QRgb b = reduced.pixel(x, y);
                const int distance =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                far += distance > 48 ? 1 : 0;
            }
        }
        EXPECT_LT(far, ordinary.width() * ordinary.height() / 50) << id;
    }
}

TEST(Pictures, AbsentIdGivesNullImage) {
    // 251 and 302 lie in the picture id ranges but no window uses them.
    for (unsigned id : {0u, 1u, 251u, 302u, 319u, 334u}) {
        EXPECT_TRUE(res::Picture(id).isNull()) << id;
    }
    EXPECT_TRUE(res::Picture(200).isNull()); // a face, not a picture
    EXPECT_TRUE(res::ButtonFace(250).isNull());
    EXPECT_TRUE(res::ButtonFace(223).isNull());
}

TEST(Pictures, PicturesDifferWhereTheirStatesDiffer) {
    // Each state has a picture of its own: no two state pictures, badges or meters are equal.
    const std::vector<std::vector<unsigned>> groups = {{260, 305, 306, 307, 308, 309},
                                                       {255, 256, 257, 258},
                                                       {310, 311, 312, 313, 314, 315, 316, 317},
                                                       {329, 330, 331, 332, 333},
                                                       {112, 252}};
    for (const auto& group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                EXPECT_NE(res::Picture(group[i]), res::Picture(group[j]))
                    << group[i] << " " << group[j];
            }
        }
    }
}

TEST(Pictures, OpaqueRuleBlendsWithThePanelBackground) {
    // The rule under a heading is opaque, so where it draws no line it must repeat the panel
    // background exactly, at each of the rows where the panels place it.
    const QImage rule = res::Picture(326).convertToFormat(QImage::Format_ARGB32);
    const QImage panel = res::Picture(250).convertToFormat(QImage::Format_ARGB32);
    for (int top : {35, 196}) {
        for (int y = 0; y < rule.height(); ++y) {
            for (int x : {0, 3, 5, 6, 7, 10, 485, 488, 489, 490, 495}) {
                EXPECT_EQ(rule.pixel(x, y), panel.pixel(x, top + y)) << x << "," << y;
            }
        }
    }
}

TEST(Pictures, TabFacesSpanThePanelWidth) {
    const QImage panel = res::Picture(250);
    int width = 0;
    for (unsigned face : {205u, 218u, 200u, 207u}) {
        width += res::ButtonFace(face).width();
    }
    EXPECT_EQ(width, panel.width());
}

TEST(Pictures, PictureLabelsOfTheLayoutsExist) {
    for (const res::layout::Dialog& dialog : res::layout::kDialogs) {
        for (const res::layout::Control& c : dialog.controls) {
            if (c.kind == res::layout::Kind::PictureLabel) {
                EXPECT_FALSE(res::Picture(c.picture).isNull()) << dialog.id << "/" << c.id;
            }
        }
    }
}

TEST(Icons, TrayAndWindowIconsHaveTheirSmallSize) {
    for (unsigned id : {110u, 113u, 114u, 115u, 116u}) {
        const QIcon icon = res::Icon(id);
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << id;
        EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16)) << id;
    }
    // The window icon also comes large, for window switchers and the about box.
    EXPECT_TRUE(res::Icon(110).availableSizes().contains(QSize(48, 48)));
    EXPECT_TRUE(res::Icon(1).isNull());
    // Each size a tray shows them at comes also at twice its pixels.
    for (unsigned id : {113u, 114u, 115u, 116u}) {
        EXPECT_TRUE(res::Icon(id).availableSizes().contains(QSize(32, 32))) << id;
    }
    for (unsigned id : {114u, 115u, 116u}) {
        for (const int size : {44, 48, 64}) {
            EXPECT_TRUE(res::Icon(id).availableSizes().contains(QSize(size, size)))
                << id << " " << size;
        }
    }
}

TEST(Icons, SixteenColourReadyIcon) {
    const QImage image(QStringLiteral(":/icon/113/16.png"));
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 16);
}

} // namespace
