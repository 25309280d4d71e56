// SPDX-License-Identifier: MIT
// The level slider: geometry, track clicks, thumb drags, keys with key tracking, the
// disabled state and exactly the messages it posts.

#include "TestSupport.h"
#include "WidgetTestUtil.h"
#include "widgets/CxDialog.h"
#include "widgets/CxSliderCtrl.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives a slider with synthetic mouse and key events and compares its position and the full,
// ordered list of messages received for the dialog. The numbers in the tests follow from the
// picture sizes: the thumb's left edge travels 246 - 27 = 219 pixels over 100 steps. A thumb press
// starts its drag through a paint and a posted event, so tests that need a running drag must drain
// the events before they move the pointer.
const QColor kTrack(90, 90, 90), kThumb(255, 128, 0), kGreyThumb(160, 160, 160);
const QColor kPanel(230, 230, 230);

// The slider is created without a parent and attached by Create. Its address is kept in self
// because position messages identify their sender by it.
struct SliderFixture : ::testing::Test {
    MsgSpy spy;
    CxDialog dialog;
    CxSliderCtrl* slider = new CxSliderCtrl;
    WPARAM self = reinterpret_cast<WPARAM>(slider);

    SliderFixture() {
        dialog.resize(300, 60);
        dialog.SetBackgroundImage(wt::Solid({300, 60}, kPanel));
        // The panels' pictures: a 246 by 29 track, 27 by 11 thumbs.
        slider->m_imgTrack.Load(wt::Solid({246, 29}, kTrack));
        slider->m_imgThumb.Load(wt::Solid({27, 11}, kThumb));
        slider->m_imgThumbDisabled.Load(wt::Solid({27, 11}, kGreyThumb));
        slider->SetRange();
        // Starts in the middle without a notification, so both directions have room to move.
        slider->SetPos(50, false);
        slider->Create(&dialog, 0);
        slider->move(10, 10);
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus needs an active window, so the wait comes before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        slider->setFocus();
        // Draining has to come before clearing: messages still queued from the setup would
        // otherwise arrive later and count against the test.
        support::DrainPostedEvents();
        spy.Clear();
    }

    std::vector<wt::Msg> Received() const { return wt::Received(spy, dialog); }
    // The message names the slider but not the new value, so the tests check m_nPos separately.
    wt::Msg Position() const { return {WM_SLIDER_POSITION, self, 0}; }
    // 1 stands for the begin and 0 for the end of tracking, by mouse or by key.
    static wt::Msg Track(WPARAM began) { return {WM_SLIDER_TRACK, began, 0}; }

    // A press, the paint it asks for and the drag start that the paint posts.
    void Press(QPoint at) {
        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        support::DrainPostedEvents();
    }
};

TEST_F(SliderFixture, GeometryFollowsThePictures) {
    EXPECT_EQ(slider->size(), QSize(246, 33));
    EXPECT_EQ(slider->m_nTrackY, 2);
    EXPECT_EQ(slider->m_nThumbY, 11);
    // (246 - 27) / 100 = 2.19 pixels per step, so position 50 puts the thumb at 109.5, cut to 109.
    EXPECT_FLOAT_EQ(slider->m_fPixelsPerStep, 2.19F);
    EXPECT_EQ(slider->ThumbX(), 109);
    struct Case {
        int x, pos;
    };
    // 21 / 2.19 = 9.6 gives 9. Values left of 0 or beyond the 219 pixels of travel are limited to
    // 0 and 100.
    const Case cases[] = {{0, 0}, {-30, 0}, {21, 9}, {220, 100}, {500, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(slider->PosFromX(c.x), c.pos) << c.x;
    }
    // The thumb is drawn at its place over the track, the rest is the panel.
    const QImage shot = wt::Shot(*slider);
    // 13 and 5 pixels into the 27 by 11 thumb, whose corner is at (109, 11), is its middle.
    EXPECT_TRUE(wt::SameColor(shot.pixel(109 + 13, 16), kThumb));
    EXPECT_TRUE(wt::SameColor(shot.pixel(20, 16), kTrack));
    // Row 1 is above the track, which starts at y 2.
    EXPECT_TRUE(wt::SameColor(shot.pixel(20, 1), kPanel));
}

TEST_F(SliderFixture, TrackClickCentresTheThumbUnderThePointer) {
    Press({30, 16});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {30, 16});
    // (30 - 13) / 2.19 = 7.76, rounded down.
    EXPECT_EQ(slider->m_nPos, 7);
    // A track click posts the position alone, without the begin and end of a drag.
    EXPECT_EQ(Received(), std::vector<wt::Msg>{Position()});
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderFixture, ThumbDragReportsBeginEveryChangeAndEnd) {
    Press({109 + 5, 16}); // grabbed 5 pixels right of the thumb's left edge
    EXPECT_TRUE(slider->IsDragging());
    QTest::mouseMove(slider, {114 + 3, 16}); // 112 / 2.19 = 51.1: position 51
    QTest::mouseMove(slider, {114 + 4, 16}); // 113 / 2.19 = 51.6: no change
    QTest::mouseMove(slider, {5, 16});       // far left: 0
    QTest::mouseMove(slider, {-50, 16});     // beyond: still 0, no message
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {-50, 16});
    EXPECT_EQ(slider->m_nPos, 0);
    EXPECT_FALSE(slider->IsDragging());
    // Four moves give two positions, 51 and 0, since a move that leaves the position unchanged
    // posts nothing. The grab offset of 5 is subtracted from each pointer x: 117 - 5 = 112.
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{Track(1), Position(), Position(), Track(0)}));
}

TEST_F(SliderFixture, ThumbClickReleasedBeforeTheDragBeganStillEndsIt) {
    // Press is avoided here because it drains the events. The release must arrive while the drag
    // start is still pending, and the parent must still get a begin followed by an end.
    QTest::mousePress(slider, Qt::LeftButton, {}, {115, 16});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {115, 16});
    support::DrainPostedEvents();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{Track(1), Track(0)}));
    EXPECT_EQ(slider->m_nPos, 50);
}

TEST_F(SliderFixture, DragEndsWhenTheSliderIsDisabledHiddenOrLosesTheFocus) {
    // The parent is never left waiting for the end of a drag whose release the slider will
    // not see (a box that takes the focus, a panel switched away, a disabled slider).
    QWidget* other = new QWidget(&dialog);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(280, 0, 10, 10);
    other->show();
    struct Case {
        const char* name;
        std::function<void()> cancel, restore;
    };
    // Each restore undoes its cancel, so the next case finds a slider it can press again.
    const Case cases[] = {
        {"disabled", [&] { slider->setEnabled(false); }, [&] { slider->setEnabled(true); }},
        {"hidden", [&] { slider->hide(); }, [&] { slider->show(); }},
        {"focus taken", [&] { other->setFocus(); }, [&] { slider->setFocus(); }},
    };
    for (const Case& c : cases) {
        spy.Clear();
        Press({115, 16});
        ASSERT_TRUE(slider->IsDragging()) << c.name;
        c.cancel();
        // The drag has to be over as soon as the cancel returns, with no events drained in
        // between.
        EXPECT_FALSE(slider->IsDragging()) << c.name;
        c.restore();
        // The rest of that press moves nothing.
        QTest::mouseMove(slider, {200, 16});
        QTest::mouseRelease(slider, Qt::LeftButton, {}, {200, 16});
        // The end comes from the cancel, and the later release adds no second one. Had the drag
        // gone on, the move to 200 would have given (200 - 6) / 2.19 = 88.
        EXPECT_EQ(Received(), (std::vector<wt::Msg>{Track(1), Track(0)})) << c.name;
        EXPECT_EQ(slider->m_nPos, 50) << c.name;
    }
}

TEST_F(SliderFixture, KeysMoveThePositionWithKeyTracking) {
    struct Case {
        int start;
        Qt::Key key;
        int end;
        bool tracks; // begins key tracking
    };
    // Arrows move by 1 and page keys by 10, cut at the ends: 95 + 10 gives 100. An arrow at a
    // limit still begins tracking, while Home and End move without it.
    const Case cases[] = {
        {50, Qt::Key_Left, 49, true},    {50, Qt::Key_Down, 49, true},
        {50, Qt::Key_Right, 51, true},   {50, Qt::Key_Up, 51, true},
        {100, Qt::Key_Right, 100, true}, {0, Qt::Key_Left, 0, true},
        {95, Qt::Key_PageUp, 100, true}, {50, Qt::Key_PageUp, 60, true},
        {5, Qt::Key_PageDown, 0, true},  {50, Qt::Key_PageDown, 40, true},
        {50, Qt::Key_Home, 0, false},    {50, Qt::Key_End, 100, false},
        {50, Qt::Key_Space, 50, false},
    };
    // Each case needs a slider of its own, because a key pressed during tracking posts no second
    // begin.
    for (const Case& c : cases) {
        CxSliderCtrl probe;
        probe.m_imgTrack.Load(wt::Solid({246, 29}, kTrack));
        probe.m_imgThumb.Load(wt::Solid({27, 11}, kThumb));
        probe.SetPos(c.start, false);
        probe.Create(&dialog, 0);
        spy.Clear();
        QTest::keyClick(&probe, c.key);
        std::vector<wt::Msg> expected;
        if (c.tracks) {
            expected.push_back(Track(1));
        }
        // The begin comes before the position, and a position that did not change is not reported:
        // Right at 100 expects the begin alone.
        if (c.end != c.start) {
            expected.push_back({WM_SLIDER_POSITION, reinterpret_cast<WPARAM>(&probe), 0});
        }
        EXPECT_EQ(probe.m_nPos, c.end) << c.key << " from " << c.start;
        EXPECT_EQ(Received(), expected) << c.key << " from " << c.start;
        EXPECT_EQ(probe.IsKeyTracking(), c.tracks) << c.key;
        // Timer 124 has a period exactly when key tracking is on.
        EXPECT_EQ(probe.TimerPeriod(124).has_value(), c.tracks) << c.key;
    }
}

TEST_F(SliderFixture, KeyTrackingEndsAfterTheLastKey) {
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right); // restarts the timer, no second begin
    EXPECT_EQ(slider->TimerPeriod(124), std::chrono::milliseconds(500));
    // No further input ends the tracking; the timer does, 500 milliseconds after the last key, so
    // the test has to wait for it.
    ASSERT_TRUE(support::WaitUntil([&] { return !slider->IsKeyTracking(); }));
    EXPECT_FALSE(slider->TimerPeriod(124).has_value());
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{Track(1), Position(), Position(), Track(0)}));
    EXPECT_EQ(slider->m_nPos, 52);
}

TEST_F(SliderFixture, DisabledSliderShowsTheGreyThumbAndIgnoresInput) {
    slider->setEnabled(false);
    const QImage shot = wt::Shot(*slider);
    EXPECT_TRUE(wt::SameColor(shot.pixel(109 + 13, 16), kGreyThumb));
    // On an enabled slider this click would move to 7 and the key below by one step.
    Press({30, 16});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {30, 16});
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->m_nPos, 50);
    EXPECT_TRUE(Received().empty());
}

TEST_F(SliderFixture, SetPosNotifiesOnlyWhenAsked) {
    struct Case {
        int pos;
        bool notify;
        int previous;
        int after;
        bool posts;
    };
    // The cases build on each other, each starting from the position the last one left. SetPos
    // returns the previous position and refuses 101 and -1 instead of limiting them, unlike
    // PosFromX. Setting 70 again posts nothing even when asked to notify.
    const Case cases[] = {
        {70, false, 50, 70, false}, {70, true, 70, 70, false}, {101, true, 70, 70, false},
        {-1, true, 70, 70, false},  {20, true, 70, 20, true},
    };
    for (const Case& c : cases) {
        spy.Clear();
        EXPECT_EQ(slider->SetPos(c.pos, c.notify), c.previous) << c.pos;
        EXPECT_EQ(slider->m_nPos, c.after) << c.pos;
        EXPECT_EQ(Received().size(), c.posts ? 1U : 0U) << c.pos;
    }
    // The picture follows at once.
    const QImage shot = wt::Shot(*slider);
    EXPECT_TRUE(wt::SameColor(shot.pixel(43 + 13, 16), kThumb)); // 20 * 2.19 = 43.8
}

TEST_F(SliderFixture, WithoutAThumbEveryClickIsATrackClick) {
    CxSliderCtrl bare;
    bare.m_imgTrack.Load(wt::Solid({246, 29}, kTrack));
    bare.Create(&dialog, 0);
    bare.SetPos(50, false);
    spy.Clear();
    // The thumb's place holds no thumb: the click goes to 130 / 2.46 = 52.8, rounded down.
    EXPECT_FALSE(bare.HitTestThumb({bare.ThumbX(), bare.m_nThumbY}));
    // Position 50 is at about 50 * 2.46 = 123, so a thumb 27 wide would cover x 130 and this press
    // would begin a drag. With no thumb there is also no half width to subtract.
    QTest::mousePress(&bare, Qt::LeftButton, {}, {130, 14});
    QTest::mouseRelease(&bare, Qt::LeftButton, {}, {130, 14});
    support::DrainPostedEvents();
    EXPECT_EQ(bare.m_nPos, 52);
    EXPECT_EQ(Received(),
              (std::vector<wt::Msg>{{WM_SLIDER_POSITION, reinterpret_cast<WPARAM>(&bare), 0}}));
}

} // namespace
