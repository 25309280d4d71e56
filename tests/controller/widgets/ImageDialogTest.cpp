// SPDX-License-Identifier: MIT
// Pictures and the dialog background: the drawing rules, background replacement and the
// string-table texts of child controls.

#include "WidgetTestUtil.h"
#include "res/Resources.h"
#include "widgets/CxDialog.h"
#include "widgets/DlgItem.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A string id the table does not have, and a picture id that does not exist.
constexpr unsigned kNoString = 65000;
constexpr unsigned kNoPicture = 65001;

// Draws `picture` at (1, 1) onto a red canvas and returns the canvas.
QImage DrawOnRed(const QImage& picture) {
    CxImage image;
    image.Load(picture);
    QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kRed);
    QPainter painter(&canvas);
    image.Draw(painter, QPoint(1, 1));
    painter.end();
    return canvas;
}

TEST(CxImage, DrawsByTheRulesOfItsPixelFormat) {
    struct Case {
        const char* name;
        QImage picture;
        QPoint probe; // a canvas point covered by the picture
        QColor expected;
    };
    const Case cases[] = {
        {"opaque copy", wt::Solid({4, 4}, kBlue), {2, 2}, kBlue},
        {"translucent blend",
         wt::Solid({4, 4}, QColor(0, 0, 255, 128)),
         {2, 2},
         QColor(127, 0, 128)},
        {"fully transparent", wt::Solid({4, 4}, QColor(0, 0, 255, 0)), {2, 2}, kRed},
        {"palette hole", wt::PaletteWithHole({4, 4}, kBlue), {1, 1}, kRed},
        {"palette colour", wt::PaletteWithHole({4, 4}, kBlue), {4, 1}, kBlue},
    };
    for (const Case& c : cases) {
        const QImage canvas = DrawOnRed(c.picture);
        EXPECT_TRUE(wt::SameColor(canvas.pixel(c.probe), c.expected)) << c.name;
        // Natural size from the given corner: nothing outside it changes.
        EXPECT_TRUE(wt::SameColor(canvas.pixel(0, 0), kRed)) << c.name;
        EXPECT_TRUE(wt::SameColor(canvas.pixel(5, 5), kRed)) << c.name;
    }
}

TEST(CxImage, RefusesANullPictureAndKeepsWhatItHeld) {
    CxImage image;
    EXPECT_TRUE(image.IsNull());
    EXPECT_FALSE(image.LoadFromResource(kNoPicture));
    ASSERT_TRUE(image.Load(wt::Solid({3, 2}, kBlue)));
    EXPECT_FALSE(image.Load(QImage()));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    image.Destroy();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
}

TEST(CxImage, LoadsEveryBuiltInPictureWithItsPixelFormat) {
    struct Case {
        unsigned id;
        QSize size;
        bool alpha;
    };
    // One of each kind: palette with a transparent entry, RGBA, opaque RGB, the opaque rule.
    const Case cases[] = {
        {112, {27, 11}, true}, {250, {496, 284}, true}, {305, {496, 284}, false},
        {318, {496, 5}, true}, {326, {496, 5}, false},
    };
    for (const Case& c : cases) {
        CxImage image;
        ASSERT_TRUE(image.LoadFromResource(c.id)) << c.id;
        EXPECT_EQ(QSize(image.GetWidth(), image.GetHeight()), c.size) << c.id;
        EXPECT_EQ(image.HasAlpha(), c.alpha) << c.id;
    }
}

// A red parent with a dialog child over its left part.
struct DialogFixture : ::testing::Test {
    QWidget parent;
    CxDialog* dialog = new CxDialog(&parent);

    DialogFixture() {
        parent.resize(40, 20);
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, kRed);
        parent.setPalette(palette);
        dialog->setGeometry(0, 0, 20, 20);
        parent.show();
    }
};

TEST_F(DialogFixture, WithoutBackgroundPaintsNothing) {
    const QImage shot = wt::Shot(*dialog);
    EXPECT_TRUE(wt::SameColor(shot.pixel(10, 10), kRed));
    EXPECT_EQ(dialog->Background(), nullptr);
}

TEST_F(DialogFixture, BackgroundIsReplacedInTheSameImageObject) {
    ASSERT_TRUE(dialog->SetBackgroundImage(wt::Solid({10, 10}, kBlue)));
    const CxImage* first = dialog->Background();
    QImage shot = wt::Shot(*dialog);
    EXPECT_TRUE(wt::SameColor(shot.pixel(5, 5), kBlue));
    EXPECT_TRUE(wt::SameColor(shot.pixel(15, 15), kRed)) << "drawn at its natural size only";

    ASSERT_TRUE(dialog->SetBackgroundImage(wt::Solid({10, 10}, kBlue)));
    EXPECT_EQ(dialog->Background(), first);

    // A missing picture clears the background and still reports success.
    EXPECT_TRUE(dialog->SetBackgroundImage(kNoPicture));
    EXPECT_EQ(dialog->Background(), first);
    EXPECT_TRUE(dialog->Background()->IsNull());
    shot = wt::Shot(*dialog);
    EXPECT_TRUE(wt::SameColor(shot.pixel(5, 5), kRed));
}

TEST_F(DialogFixture, ItemTextComesFromTheStringTable) {
    auto* label = new QLabel(QStringLiteral("Main"), dialog);
    widgets::SetDlgCtrlID(label, 1005);
    struct Case {
        int control;
        unsigned string;
        bool result;
        QString text; // the label's text afterwards
    };
    const Case cases[] = {
        {1005, kNoString, false, QStringLiteral("Main")},
        {1006, 401, false, QStringLiteral("Main")},
        {1005, 401, true, res::String(401)},
    };
    ASSERT_FALSE(res::String(401).isEmpty());
    for (const Case& c : cases) {
        EXPECT_EQ(CxDialog::SetItemTextFromResource(dialog, c.control, c.string), c.result)
            << c.control << " " << c.string;
        EXPECT_EQ(widgets::GetWindowText(label), c.text);
    }
}

} // namespace
