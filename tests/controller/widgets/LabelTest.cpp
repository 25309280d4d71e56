// SPDX-License-Identifier: MIT
// The static label (picture, text clipping, origin and centring) and the hyperlink (link font
// from the parent, measured hit area, cursors, opening the address).

#include "WidgetTestUtil.h"
#include "platform/Shell.h"
#include "widgets/CxDialog.h"
#include "widgets/CxHyperLinkStatic.h"
#include "widgets/CxStaticLabel.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Renders labels and links inside a dialog and judges them by the pixels they leave and the
// requests they make. The label tests fill the panel and the picture with single flat colours, so
// any pixel of another colour counts as text. The link tests measure the text on their own, send
// mouse events at points derived from that size and compare the cursor shape and the requests
// recorded by the shell spy. GoogleTest builds a new fixture for each test, so state carries over
// between the cases of one loop but not between tests.
const QColor kPanel(230, 230, 230), kPicture(40, 120, 200);
constexpr unsigned kNoPicture = 65001;

// The label is a child of the dialog, which deletes it. The dialog has to be declared first
// because the label's initializer takes its address.
struct LabelFixture : ::testing::Test {
    CxDialog dialog;
    CxStaticLabel* label = new CxStaticLabel(&dialog);

    LabelFixture() {
        dialog.resize(300, 100);
        dialog.SetBackgroundImage(wt::Solid({300, 100}, kPanel));
        label->setGeometry(10, 10, 200, 40);
        label->m_font = QFont(QStringLiteral("DejaVu Sans"), 9);
        dialog.show();
    }
};

TEST_F(LabelFixture, DrawsPictureAndTextOverTheParentsBackground) {
    struct Case {
        const char* name;
        bool picture;
        QString text;
        bool drawText;
        bool pictureShows, textShows;
    };
    // The cases separate the text from the switch that draws it: "text off" holds a text and still
    // expects no ink.
    const Case cases[] = {
        {"nothing", false, QString(), false, false, false},
        {"text off", false, QStringLiteral("Mic level"), false, false, false},
        {"picture only", true, QString(), true, true, false},
        {"text only", false, QStringLiteral("Mic level"), true, false, true},
        {"both", true, QStringLiteral("Mic level"), true, true, true},
    };
    // One label serves all cases, so picture, text and switch are set again in each pass; a value
    // left out would leak in from the case before.
    for (const Case& c : cases) {
        if (c.picture) {
            ASSERT_TRUE(label->SetImage(wt::Solid({60, 20}, kPicture)));
        } else {
            // A null image takes away the picture of the previous case.
            label->SetImage(QImage());
        }
        label->SetWindowText(c.text);
        label->m_bDrawText = c.drawText;
        const QImage shot = wt::Shot(*label);
        // This point is close to the lower right corner of the 60 by 20 picture, where the plain
        // picture colour is expected even with text drawn.
        EXPECT_EQ(wt::SameColor(shot.pixel(55, 18), kPicture), c.pictureShows) << c.name;
        // No background of its own: outside the picture the panel shows.
        EXPECT_TRUE(wt::SameColor(shot.pixel(150, 35), kPanel)) << c.name;
        // The crop has the size of the picture, so one colour lies behind the text in either case:
        // the picture's if there is one, otherwise the panel's. A larger crop would count the
        // panel around the picture as ink.
        const QRect ink = wt::InkBox(shot.copy(0, 0, 60, 20), c.picture ? kPicture : kPanel);
        EXPECT_EQ(!ink.isEmpty(), c.textShows) << c.name;
    }
}

TEST_F(LabelFixture, TextIsClippedToThePicture) {
    label->SetImage(wt::Solid({30, 12}, kPicture));
    label->SetWindowText(QStringLiteral("Bandwidth usage and more"));
    const QImage shot = wt::Shot(*label);
    // The label is 200 by 40, but no ink leaves the 30 by 12 picture.
    EXPECT_TRUE(wt::InkBox(shot.copy(30, 0, 170, 40), kPanel).isEmpty());
    // With the strip above, this covers the whole label outside the picture: 200 - 30 = 170
    // columns on the right and 40 - 12 = 28 rows below.
    EXPECT_TRUE(wt::InkBox(shot.copy(0, 12, 30, 28), kPanel).isEmpty());
    // Without this check the two empty strips would also pass if no text were drawn at all.
    EXPECT_FALSE(wt::InkBox(shot.copy(0, 0, 30, 12), kPicture).isEmpty());
}

TEST_F(LabelFixture, TextOriginAndVerticalCentring) {
    label->SetWindowText(QStringLiteral("Shake"));
    struct Case {
        bool center;
        QPoint origin;
    };
    const Case cases[] = {{false, {0, 0}}, {false, {12, 8}}, {true, {0, 0}}, {true, {12, 8}}};
    for (const Case& c : cases) {
        label->SetCenterImage(c.center);
        label->m_ptText = c.origin;
        const QRect ink = wt::InkBox(wt::Shot(*label), kPanel);
        ASSERT_FALSE(ink.isEmpty());
        // The glyph's own side bearing may shift the first ink slightly, hence the 2 pixels.
        EXPECT_NEAR(ink.left(), c.origin.x(), 2) << c.center << " " << c.origin.x();
        // For a label 40 high, an origin y of 0 gives a centre of 20 and a y of 8 gives 24.
        if (c.center) {
            // Centred in the rectangle from the origin's y to the bottom.
            EXPECT_NEAR(ink.center().y(), (c.origin.y() + 40) / 2, 3) << c.origin.y();
        } else {
            // Uncentred text starts at the origin, with up to 4 pixels of empty line above the
            // capitals: an origin y of 8 allows a top from 8 to 12.
            EXPECT_LE(ink.top() - c.origin.y(), 4) << c.origin.y();
            EXPECT_GE(ink.top(), c.origin.y()) << c.origin.y();
        }
    }
}

TEST_F(LabelFixture, MissingPictureLeavesNoPictureAtAll) {
    // A real picture is set first, so the test shows that a failed load drops the old one.
    // CxImage::Load differs: given a null image it keeps what it held.
    ASSERT_TRUE(label->SetImage(wt::Solid({60, 20}, kPicture)));
    EXPECT_FALSE(label->SetImage(kNoPicture));
    EXPECT_EQ(label->m_pImage, nullptr);
    label->m_bDrawText = false;
    EXPECT_TRUE(wt::InkBox(wt::Shot(*label), kPanel).isEmpty());
}

// Members are destroyed in reverse order, so the spy declared first outlives the dialog and the
// link.
struct LinkFixture : ::testing::Test {
    platform::ShellSpy shell;
    CxDialog dialog;
    CxHyperLinkStatic* link = new CxHyperLinkStatic(QStringLiteral("template"), &dialog);

    LinkFixture() {
        // The font has to be set before the first paint, since the link derives its own font from
        // it then.
        dialog.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        dialog.resize(400, 100);
        link->setGeometry(10, 10, 380, 60);
        link->SetLinkText(QStringLiteral("https://support.example.com/tlx27n"));
        link->SetLinkUrl(QStringLiteral("https://support.example.com/tlx27n"));
        dialog.show();
        // EXPECT is used because GoogleTest's fatal assertions return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        link->repaint(); // the link font is made at the first paint
    }

    // Computes the expected hit area from the dialog's font and the link's current text,
    // independently of the link's own measurement. After SetLinkText it gives the size of the new
    // text.
    QSize TextSize() const {
        QFont font = dialog.font();
        font.setUnderline(true);
        const QFontMetrics metrics(font);
        return {metrics.horizontalAdvance(link->GetLinkText()), metrics.height()};
    }
    void Move(QPoint at) { QTest::mouseMove(link, at); }
};

TEST_F(LinkFixture, OnlyAClickOnTheMeasuredTextOpensTheAddress) {
    const QSize text = TextSize();
    // The text must be smaller than the control, or the points beyond it would miss the link
    // altogether and prove nothing about the hit area.
    ASSERT_LT(text.width(), link->width());
    ASSERT_LT(text.height(), link->height());
    struct Case {
        QPoint at;
        bool opens;
    };
    // The area runs from 0 to width - 1 and height - 1: the last pixel opens the address, the next
    // one does not.
    const Case cases[] = {
        {{1, 1}, true},
        {{text.width() - 1, text.height() - 1}, true},
        {{text.width(), 2}, false},  // right of the text, inside the control
        {{2, text.height()}, false}, // below the text
    };
    for (const Case& c : cases) {
        // Requests add up over the loop, so each case is compared with the count before its click.
        const size_t before = shell.Requests().size();
        QTest::mouseClick(link, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(shell.Requests().size(), before + (c.opens ? 1 : 0))
            << c.at.x() << "," << c.at.y();
    }
    ASSERT_FALSE(shell.Requests().empty());
    EXPECT_EQ(shell.Requests()[0].url, QUrl(QStringLiteral("https://support.example.com/tlx27n")));
}

TEST_F(LinkFixture, ADoubleClickOpensTheAddressOnce) {
    wt::WindowDoubleClick(*link, {2, 2});
    EXPECT_EQ(shell.Requests().size(), 1U);
}

TEST_F(LinkFixture, HandCursorFromTheSecondMoveOverTheText) {
    const QSize text = TextSize();
    Move({3, 3});
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor) << "the first move sets no cursor";
    Move({4, 3});
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // This point is off the text but still inside the control, so tracking goes on and the next
    // move back shows the hand at once.
    Move({text.width() + 5, 3});
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    Move({4, 3});
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    Move({4, 3}); // tracking starts again: no cursor yet
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkFixture, HitAreaFollowsANewText) {
    link->SetLinkText(QStringLiteral("a"));
    // The point lies just right of the new one-letter text, where the long text used to be. No
    // repaint is requested in between, so the area must be up to date without one.
    EXPECT_FALSE(link->HitTest({TextSize().width() + 3, 2}));
    EXPECT_TRUE(link->HitTest({1, 2}));
    EXPECT_EQ(link->GetLinkUrl(), QStringLiteral("https://support.example.com/tlx27n"));
}

TEST_F(LinkFixture, LinkFontIsTheParentsFontUnderlined) {
    const QImage shot = wt::Shot(*link);
    // Blue text, and an underline: a row of blue below the letters.
    const QRect ink = wt::InkBox(shot, dialog.palette().color(QPalette::Window));
    ASSERT_FALSE(ink.isEmpty());
    int longestRun = 0;
    // Letters break a row into short runs of blue, while the underline gives one unbroken run. It
    // has to exceed nine tenths of the text width, for example 180 pixels for a text of 200.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        int run = 0;
        for (int x = ink.left(); x <= ink.right(); ++x) {
            run = wt::SameColor(shot.pixel(x, y), QColor(0, 0, 255), 60) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, TextSize().width() * 9 / 10);
}

TEST(CxHyperLinkStatic, WithoutAParentFontItIsNeverMeasuredNorOpened) {
    platform::ShellSpy shell;
    CxHyperLinkStatic link(QStringLiteral("https://support.example.com"));
    // The address is set, so a missing request can be put down to the missing hit area.
    link.SetLinkUrl(QStringLiteral("https://support.example.com"));
    link.resize(300, 30);
    link.show();
    link.repaint();
    EXPECT_FALSE(link.HitTest({1, 1}));
    // Two moves are needed, because even a working link shows no hand at the first.
    QTest::mouseMove(&link, {2, 2});
    QTest::mouseMove(&link, {3, 2});
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&link, Qt::LeftButton, {}, {2, 2});
    EXPECT_TRUE(shell.Requests().empty());
}

} // namespace
