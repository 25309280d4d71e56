// SPDX-License-Identifier: MIT
// The dialog and panel layouts (the tray menu as the frame shows it: shell/TrayTest.cpp).

#include "res/DialogLayouts.h"

#include <QFont>
#include <QFontMetrics>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace res::layout;

// Lookups are compared by address, so FindControl must return the element inside the dialog's own
// list, not a copy or another control with the same id.
TEST(Layouts, EveryTemplateIsFoundAndItsIdsAreUnique) {
    for (unsigned id : {120u, 122u, 123u, 124u, 125u, 126u, 127u, 128u, 129u, 130u}) {
        const Dialog* dialog = FindDialog(id);
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(dialog->id, id);
        EXPECT_FALSE(dialog->controls.empty()) << id;
        QSet<int> ids;
        for (const Control& c : dialog->controls) {
            // Several controls may carry kNoId, so it is left out of the uniqueness check.
            if (c.id == kNoId) {
                continue;
            }
            EXPECT_FALSE(ids.contains(c.id)) << "template " << id << " control " << c.id;
            ids.insert(c.id);
            EXPECT_EQ(FindControl(*dialog, c.id), &c);
        }
    }
    // 121 is the gap in the run of ids above. kNoId finds nothing, even where controls carry it.
    EXPECT_EQ(FindDialog(121), nullptr);
    EXPECT_EQ(FindControl(*FindDialog(130), kNoId), nullptr);
}

TEST(Layouts, ControlsLieInsideTheirDialog) {
    for (const Dialog& dialog : kDialogs) {
        // Pixel layouts are held to a fixed 496 by 284, the others to their own width and height.
        // Nothing is converted, as controls and limits share one unit.
        const int width = dialog.units == Units::Pixels ? 496 : dialog.width;
        const int height = dialog.units == Units::Pixels ? 284 : dialog.height;
        for (const Control& c : dialog.controls) {
            // The marker in either coordinate is no position, so the bounds say nothing about such
            // a control.
            if (c.x == kPlacedAtRunTime || c.y == kPlacedAtRunTime) {
                continue;
            }
            EXPECT_GE(c.x, 0) << dialog.id << "/" << c.id;
            EXPECT_GE(c.y, 0) << dialog.id << "/" << c.id;
            // A control may touch the far edge: x plus width equal to the dialog's width still
            // passes.
            EXPECT_LE(c.x + c.width, width) << dialog.id << "/" << c.id;
            EXPECT_LE(c.y + c.height, height) << dialog.id << "/" << c.id;
        }
    }
}

// In the first case x is 10 * 6 / 4 = 15, y is 10 * 13 / 8 = 16.25, which becomes 16, and the
// width is 240 * 6 / 4 = 360.
TEST(Layouts, DialogUnitsScaleWithTheFont) {
    // Base units 6 by 13: 4 horizontal units are 6 pixels, 8 vertical units 13 pixels.
    EXPECT_EQ(DialogUnitsToPixels(QRect(10, 10, 240, 8), QSize(6, 13)), QRect(15, 16, 360, 13));
    // A rectangle of 4 by 8 units gives back the base units themselves.
    EXPECT_EQ(DialogUnitsToPixels(QRect(0, 0, 4, 8), QSize(7, 16)), QRect(0, 0, 7, 16));
    // Exact metrics depend on the fonts installed, so only their order is checked: doubling the
    // point size must enlarge both base units.
    const QFontMetrics small(QFont(QStringLiteral("DejaVu Sans"), 8));
    const QFontMetrics large(QFont(QStringLiteral("DejaVu Sans"), 16));
    const QSize a = DialogBaseUnits(small);
    const QSize b = DialogBaseUnits(large);
    EXPECT_GT(a.width(), 0);
    EXPECT_GT(b.width(), a.width());
    EXPECT_GT(b.height(), a.height());
}

} // namespace
