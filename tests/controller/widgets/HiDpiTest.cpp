// SPDX-License-Identifier: MIT
// At a scale factor of 2 (QT_SCALE_FACTOR=2, as on a screen of device pixel ratio 2): the
// pictures come at twice their pixels and are drawn pixel for pixel, the widgets keep their
// sizes, and every icon has a picture for the size a tray or window shows it at.

#include "AppFixture.h"
#include "res/Resources.h"
#include "widgets/CxBitmapStringDrawButton.h"
#include "widgets/CxDialog.h"
#include "widgets/DlgItem.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(HiDpi, PicturesComeAtTwiceTheirPixels) {
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(res::ScreenScale(), 2);
    for (const auto& [picture, size] : {std::pair{res::Picture(250), QSize(496, 284)},
                                        std::pair{res::Picture(111), QSize(246, 29)},
                                        std::pair{res::ButtonFace(205), QSize(124, 28)}}) {
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.size(), size * 2);
    }
    CxImage image;
    ASSERT_TRUE(image.LoadFromResource(250));
    EXPECT_EQ(image.GetWidth(), 496);
    EXPECT_EQ(image.GetHeight(), 284);
}

TEST(HiDpi, APictureIsDrawnPixelForPixel) {
    CxDialog dialog;
    ASSERT_TRUE(dialog.SetBackgroundImage(305)); // an opaque picture, copied as it is
    dialog.resize(496, 284);
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    QImage expected = res::Picture(305, 2).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
}

TEST(HiDpi, ButtonsAndTheControlWindowKeepTheirSizes) {
    QWidget parent;
    CxBitmapStringDrawButton button(&parent, 1);
    ASSERT_TRUE(button.LoadBitmaps(203, 204, 0, 202));
    button.SizeToContent();
    EXPECT_EQ(button.size(), QSize(116, 26));

    CcontrollerApp app;
    ASSERT_TRUE(app.InitInstance());
    const CcontrollerDlg& dlg = *app.MainFrame()->ControlWindow();
    EXPECT_EQ(dlg.width(), 496);
    const QWidget* home = widgets::GetDlgItem(&dlg, IDC_TAB_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->size(), QSize(124, 28));
}

TEST(HiDpi, IconsHaveAPictureForTwiceTheSizeTheyAreShownAt) {
    const struct {
        unsigned id;
        int size;
    } cases[] = {{113, 16}, {114, 16}, {114, 22}, {114, 24}, {115, 22},
                 {116, 16}, {116, 24}, {110, 16}, {110, 24}, {110, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.size);
        const QPixmap shown = res::Icon(c.id).pixmap(QSize(c.size, c.size));
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        ASSERT_EQ(shown.size(), QSize(c.size, c.size) * 2);
        // The picture drawn at that size, not an enlarged smaller one.
        const QImage drawn(QStringLiteral(":/icon/%1/%2.png").arg(c.id).arg(c.size * 2));
        ASSERT_FALSE(drawn.isNull());
        EXPECT_TRUE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace
