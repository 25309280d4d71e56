// SPDX-License-Identifier: MIT
// The bitmap buttons: faces and text colours by state, the keyboard filter, the click notice
// of a plain button and the switch and select-switch rules.

#include "TestSupport.h"
#include "WidgetTestUtil.h"
#include "res/Resources.h"
#include "widgets/CxBitmapStringDrawButton.h"
#include "widgets/CxBitmapSwitchButton.h"
#include "widgets/CxDialog.h"

#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Four faces that all look different.
constexpr unsigned kNormal = 213, kPressed = 214, kFocus = 216, kDisabled = 212;
// Tab faces: off, on; focus variants taken from other faces so that every face differs.
constexpr unsigned kOff = 205, kOn = 206, kOffFocus = 218, kOnFocus = 219;

// Compares the images and not the ids. Without the null test, a face that failed to load could
// equal a button that has no face, and the check would pass.
bool Shows(const CxBitmapStringDrawButton& button, unsigned faceId) {
    CxImage expected;
    expected.Load(res::ButtonFace(faceId));
    return !expected.IsNull() && button.CurrentFace().Image() == expected.Image();
}

// Records the keys that reach the parent.
struct KeyRecorder : QObject {
    std::vector<int> keys;
    // Returns false so that the dialog still gets the event; recording changes nothing in how keys
    // are handled.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
};

// The spy is declared before the dialog and so destroyed after it, which lets it outlast the
// messages of the dialog's own destruction. The buttons in the tests are locals with the dialog as
// parent; they go first and take themselves off its list of children.
struct ButtonFixture : ::testing::Test {
    MsgSpy spy;
    CxDialog dialog;
    QWidget* other = new QWidget(&dialog); // somewhere for the focus to go

    ButtonFixture() {
        dialog.resize(300, 100);
        // With this policy Tab can reach the widget, so the key test would notice if Tab moved the
        // focus.
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(200, 0, 20, 20);
        dialog.show();
        dialog.activateWindow();
        // Qt gives a widget the focus only in the active window, so the focus faces and colours
        // cannot be tested before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    std::vector<wt::Msg> Received() const { return wt::Received(spy, dialog); }

    static void Click(QWidget& button) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

TEST_F(ButtonFixture, FaceAndTextColourFollowTheState) {
    struct Case {
        const char* name;
        bool held, focus, enabled;
        bool withFocusFace;
        unsigned face;
        QColor color;
    };
    const QColor normal(1, 1, 1), pressed(2, 2, 2), focus(3, 3, 3), disabled(4, 4, 4);
    // The held row has the focus as well, so it also checks that pressed wins over focus. With
    // focus id 0 the button falls back to face 213 but still takes the focus text colour: face and
    // colour are chosen separately.
    const Case cases[] = {
        {"idle", false, false, true, true, kNormal, normal},
        {"held", true, true, true, true, kPressed, pressed},
        {"focus", false, true, true, true, kFocus, focus},
        {"focus without a focus face", false, true, true, false, kNormal, focus},
        {"disabled", false, false, false, true, kDisabled, disabled},
    };
    for (const Case& c : cases) {
        // A new button for each row, so no state carries over. As a child added to a window that
        // already shows, it stays hidden until show().
        CxBitmapStringDrawButton button(&dialog, 1034);
        button.LoadBitmaps(kNormal, kPressed, c.withFocusFace ? kFocus : 0, kDisabled);
        button.SizeToContent();
        button.SetText(QStringLiteral("Start"));
        button.SetTextColor(normal);
        button.SetPressedTextColor(pressed);
        button.SetFocusTextColor(focus);
        button.SetDisabledTextColor(disabled);
        button.show();
        // Each row starts with the focus elsewhere, so that only the rows that ask for it have it.
        other->setFocus();
        if (c.focus) {
            button.setFocus();
        }
        if (c.held) {
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        }
        button.setEnabled(c.enabled);
        EXPECT_TRUE(Shows(button, c.face)) << c.name;
        EXPECT_EQ(button.CurrentTextColor(), c.color) << c.name;
        EXPECT_EQ(button.size(), res::ButtonFace(kNormal).size()) << c.name;
        // Ends the press while the button still exists, so that the next row starts with no mouse
        // button held.
        if (c.held) {
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
}

// The bounding box of the pixels where two shots of the same size differ.
QRect DiffBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!wt::SameColor(a.pixel(x, y), QColor::fromRgb(b.pixel(x, y)), 40)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST_F(ButtonFixture, TextIsDrawnBetweenTheMarginsByTheFormat) {
    struct Case {
        const char* name;
        int left, top, right;
        unsigned format;
    };
    const Case cases[] = {
        {"default: centred", 0, 0, 0, 0x40025},
        {"choice: left, centred vertically", 20, 0, 30, 0x40024},
        {"right", 20, 0, 30, 0x40026},
        {"top, below the top margin", 8, 6, 8, 0x20},
    };
    for (const Case& c : cases) {
        CxBitmapStringDrawButton button(&dialog, 1058);
        button.LoadBitmaps(221);
        button.SizeToContent();
        // A named font and size, so that the place and size of the text do not hang on the
        // desktop's default font.
        button.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        button.SetMargins(c.left, c.top, c.right);
        button.SetTextFormat(c.format);
        button.show();
        // Taken before the text is set. The later shot differs from it only by the text, so the
        // difference is the ink.
        const QImage bare = wt::Shot(button);
        button.SetText(QStringLiteral("Mm"));
        button.repaint();
        const QRect ink = DiffBox(bare, wt::Shot(button));
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        // A QRect made from two points includes both, hence the -1. With a button 200 wide, left
        // 20 and right 30, the text may use columns 20 to 169.
        const QRect box(QPoint(c.left, c.top),
                        QPoint(button.width() - c.right - 1, button.height() - 1));
        EXPECT_TRUE(box.contains(ink)) << c.name;
        // The two lowest bits choose the horizontal place and bit 0x4 the vertical centring.
        // 0x40025 gives 1 and the bit set: centred both ways. 0x40024 gives 0, left, and 0x40026
        // gives 2, right. 0x20 gives 0 without the bit: left and at the top. Ink starts a little
        // inside a glyph's cell, so the edges get a few pixels to spare.
        switch (c.format & 0x3) {
        case 0:
            EXPECT_LE(ink.left() - box.left(), 3) << c.name;
            break;
        case 1:
            EXPECT_NEAR(ink.center().x(), box.center().x(), 3) << c.name;
            break;
        default:
            EXPECT_LE(box.right() - ink.right(), 3) << c.name;
            break;
        }
        if ((c.format & 0x4) != 0) {
            EXPECT_NEAR(ink.center().y(), box.center().y(), 3) << c.name;
        } else {
            EXPECT_LE(ink.top() - box.top(), 4) << c.name;
        }
    }
}

TEST_F(ButtonFixture, PlainButtonSendsItsClickToTheParent) {
    CxBitmapStringDrawButton button(&dialog, 1009);
    button.LoadBitmaps(kNormal, kPressed);
    button.SizeToContent();
    button.show();
    Click(button);
    // A press released outside the button is no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&button, QPoint(-20, 5));
    // Leaving the button ends the pressed state while the mouse button is still down.
    EXPECT_FALSE(button.IsPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-20, 5));
    const auto records = spy.To(dialog);
    // Two presses but one record: only the first was released on the button.
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].message, WM_COMMAND);
    EXPECT_EQ(records[0].wParam, 1009U);
    EXPECT_EQ(records[0].lParam, reinterpret_cast<LPARAM>(&button));
    EXPECT_TRUE(records[0].sent);
}

TEST_F(ButtonFixture, PressIsCancelledWhenTheButtonIsDisabledHiddenOrLosesTheFocus) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> cancel, restore;
    };
    // Each restore makes the button able to take a press again, so a press that had only been
    // masked would show up afterwards. Losing the focus leaves the button visible and enabled, so
    // that row has nothing to restore.
    const Case cases[] = {
        {"disabled", [](QWidget& b) { b.setEnabled(false); },
         [](QWidget& b) { b.setEnabled(true); }},
        {"hidden", [](QWidget& b) { b.hide(); }, [](QWidget& b) { b.show(); }},
        {"focus taken", [this](QWidget&) { other->setFocus(); }, [](QWidget&) {}},
    };
    for (const Case& c : cases) {
        CxBitmapStringDrawButton button(&dialog, 1009);
        button.LoadBitmaps(kNormal, kPressed, 0, kDisabled);
        button.SizeToContent();
        button.show();
        spy.Clear();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        // If the press never took hold, the rest of the row would pass without testing anything.
        ASSERT_TRUE(button.IsPressed()) << c.name;
        c.cancel(button);
        EXPECT_FALSE(button.IsPressed()) << c.name;
        c.restore(button);
        // The rest of that press neither presses nor clicks the button.
        QTest::mouseMove(&button, QPoint(6, 5));
        EXPECT_FALSE(button.IsPressed()) << c.name;
        // This button was loaded with focus id 0, so the normal face is right whether or not it
        // has the focus.
        EXPECT_TRUE(Shows(button, kNormal)) << c.name;
        // Released inside the button, where a press still in force would have made a click.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(6, 5));
        EXPECT_TRUE(Received().empty()) << c.name;
    }
}

TEST_F(ButtonFixture, KeysDoNotPressTheButtonNorMoveTheFocus) {
    CxBitmapStringDrawButton button(&dialog, 1009);
    button.LoadBitmaps(kNormal, kPressed);
    button.SizeToContent();
    button.show();
    button.setFocus();
    KeyRecorder recorder;
    // Qt offers a key to the parent only when the child has not accepted it, so what the recorder
    // sees is what the button let through. It needs no removal, as Qt drops a filter that has been
    // destroyed.
    dialog.installEventFilter(&recorder);
    for (Qt::Key key :
         {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(&button, key);
        EXPECT_TRUE(button.hasFocus()) << key;
    }
    EXPECT_TRUE(recorder.keys.empty());
    EXPECT_TRUE(Received().empty());
    // F5 goes on to the parent.
    QTest::keyClick(&button, Qt::Key_F5);
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_F5});
    EXPECT_TRUE(Received().empty());
}

// The same click turns the switch on and then off again, and the face is checked before, during
// and after each press.
TEST_F(ButtonFixture, SwitchFlipsOnEveryClickAndPostsItsCommand) {
    CxBitmapSwitchButton button(&dialog, 1100);
    button.SetBitmaps(kOff, kOn, kOffFocus, kOnFocus, kDisabled);
    button.SizeToContent();
    button.show();
    other->setFocus();
    EXPECT_TRUE(Shows(button, kOff));
    // While held, the face shows the state that the click leads to.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(button, kOn));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.IsOn());
    // The click left the focus on the button; it must move away before the plain on face can be
    // seen.
    other->setFocus();
    EXPECT_TRUE(Shows(button, kOn));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(button, kOff));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.IsOn());
    EXPECT_TRUE(Shows(button, kOffFocus)) << "the button has the focus after the click";
    // Both flips give the same message. It does not carry the new state, which has to be read with
    // IsOn().
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{{WM_COMMAND, 1100, 0}, {WM_COMMAND, 1100, 0}}));
}

// Unlike the plain switch, a click here can only turn the tab on. Turning it off takes
// SetCheck(0). The running count of messages shows which steps give notice.
TEST_F(ButtonFixture, SelectSwitchTurnsOnOnlyAndReportsOnce) {
    CxBitmapSelectSwitchButton tab(&dialog, 1005);
    tab.SetBitmaps(kOff, kOn, kOffFocus, kOnFocus, 0);
    tab.SizeToContent();
    tab.show();
    Click(tab);
    EXPECT_TRUE(tab.IsOn());
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{{WM_COMMAND, 1005, 0}}));
    // An "on" tab cannot be pressed or clicked again.
    QTest::mousePress(&tab, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tab.IsPressed());
    QTest::mouseRelease(&tab, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Received().size(), 1U);
    // Turned off from outside without a notice; back on from outside with one.
    tab.SetCheck(0);
    EXPECT_FALSE(tab.IsOn());
    // The tab may still have the focus from the click, and would then show its focus face instead
    // of the plain one.
    other->setFocus();
    EXPECT_TRUE(Shows(tab, kOff));
    EXPECT_EQ(Received().size(), 1U);
    // Only 1 turns the tab on. 2 and -1 do not count as true, and 0 leaves a tab that is off as it
    // was.
    for (int ignored : {0, 2, -1}) {
        tab.SetCheck(ignored);
        EXPECT_FALSE(tab.IsOn()) << ignored;
    }
    tab.SetCheck(1);
    EXPECT_TRUE(tab.IsOn());
    EXPECT_TRUE(Shows(tab, kOn));
    tab.SetCheck(1);
    // One message from the click and one from the first SetCheck(1). The second SetCheck(1) finds
    // the tab on and adds none.
    EXPECT_EQ(Received().size(), 2U);
}

// The on face has id 0 here, so the tab has no on state to show. The click is still reported, so a
// command from such a tab does not mean that IsOn() is true.
TEST_F(ButtonFixture, SelectSwitchWithoutOnFacesNotifiesButStaysOff) {
    CxBitmapSelectSwitchButton tab(&dialog, 1007);
    tab.SetBitmaps(kOff, 0, kOffFocus, 0, 0);
    tab.SizeToContent();
    tab.show();
    Click(tab);
    EXPECT_FALSE(tab.IsOn());
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{{WM_COMMAND, 1007, 0}}));
}

TEST_F(ButtonFixture, SelectSwitchHoverChoosesThePressedFace) {
    CxBitmapSelectSwitchButton tab(&dialog, 1006);
    tab.SetBitmaps(kOff, kOn, kOffFocus, kOnFocus, 0);
    tab.SizeToContent();
    tab.show();
    struct Step {
        const char* name;
        std::function<void()> act;
        unsigned pressedFace; // what a press shows afterwards
    };
    // The steps share one tab and run in order, each building on the hover state the last one
    // left. A press shows 206 at first, 219 after the pointer has moved over the tab, 206 again
    // once it has left, and 219 after F5, which has the same effect as hovering.
    const Step steps[] = {
        {"before any hover", [] {}, kOn},
        {"the pointer rested on it",
         [&] {
             QTest::mouseMove(&tab, QPoint(6, 5));
             // Lets anything the move has queued arrive before the press that follows.
             support::DrainPostedEvents();
         },
         kOnFocus},
        {"the pointer left",
         [&] {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(&tab, &leave);
         },
         kOn},
        {"F5", [&] { QTest::keyClick(&tab, Qt::Key_F5); }, kOnFocus},
    };
    for (const Step& step : steps) {
        step.act();
        QTest::mousePress(&tab, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(Shows(tab, step.pressedFace)) << step.name;
        // Released outside so that the tab does not turn on; once on, it could not be pressed in
        // the next step.
        QTest::mouseRelease(&tab, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_FALSE(tab.IsOn()) << step.name;
    }
    EXPECT_TRUE(Received().empty());
}

// The result tells whether the hover face for the present state could be loaded. Id 0, meaning no
// hover face, counts as success, while 65000 does not load. So {0, 65000} gives true, because the
// bad id belongs to the on state, and {65000, 219} gives false.
TEST_F(ButtonFixture, HoverFacesLoadForTheCurrentState) {
    struct Case {
        unsigned offHover, onHover;
        bool result;
    };
    // The switch is off: only the off hover face counts.
    const Case cases[] = {{0, 65000, true}, {kOnFocus, 0, true}, {65000, kOnFocus, false}};
    for (const Case& c : cases) {
        CxBitmapSwitchButton button(&dialog, 1100);
        button.SetBitmaps(kOff, kOn, kOffFocus, kOnFocus, 0);
        EXPECT_EQ(button.SetHoverBitmaps(c.offHover, c.onHover), c.result) << c.offHover;
    }
    // The same rule without the choice by state: LoadHoverBitmap takes one id and reports on that
    // one.
    CxBitmapSwitchButton button(&dialog, 1100);
    EXPECT_TRUE(button.LoadHoverBitmap(0));
    EXPECT_TRUE(button.LoadHoverBitmap(kOn));
    EXPECT_FALSE(button.LoadHoverBitmap(65000));
}

} // namespace
