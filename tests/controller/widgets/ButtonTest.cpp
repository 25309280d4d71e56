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
#include <gtest/gtest.h>

namespace {

// Four faces that all look different.
constexpr unsigned kNormal = 213, kPressed = 214, kFocus = 216, kDisabled = 212;
// Tab faces: off, on; focus variants taken from other faces so that every face differs.
constexpr unsigned kOff = 205, kOn = 206, kOffFocus = 218, kOnFocus = 219;

bool Shows(const CxBitmapStringDrawButton& button, unsigned faceId) {
    CxImage expected;
    expected.Load(res::ButtonFace(faceId));
    return !expected.IsNull() && button.CurrentFace().Image() == expected.Image();
}

// Records the keys that reach the parent.
struct KeyRecorder : QObject {
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
};

struct ButtonFixture : ::testing::Test {
    CMsgSpy spy;
    CxDialog dialog;
    QWidget* other = new QWidget(&dialog); // somewhere for the focus to go

    ButtonFixture() {
        dialog.resize(300, 100);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(200, 0, 20, 20);
        dialog.show();
        dialog.activateWindow();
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
    const Case cases[] = {
        {"idle", false, false, true, true, kNormal, normal},
        {"held", true, true, true, true, kPressed, pressed},
        {"focus", false, true, true, true, kFocus, focus},
        {"focus without a focus face", false, true, true, false, kNormal, focus},
        {"disabled", false, false, false, true, kDisabled, disabled},
    };
    for (const Case& c : cases) {
        CxBitmapStringDrawButton button(&dialog, 1034);
        button.LoadBitmaps(kNormal, kPressed, c.withFocusFace ? kFocus : 0, kDisabled);
        button.SizeToContent();
        button.SetText(QStringLiteral("Start"));
        button.SetTextColor(normal);
        button.SetPressedTextColor(pressed);
        button.SetFocusTextColor(focus);
        button.SetDisabledTextColor(disabled);
        button.show();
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
        if (c.held) {
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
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
    EXPECT_FALSE(button.IsPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-20, 5));
    const auto records = spy.To(dialog);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].message, WM_COMMAND);
    EXPECT_EQ(records[0].wParam, 1009U);
    EXPECT_EQ(records[0].lParam, reinterpret_cast<LPARAM>(&button));
    EXPECT_TRUE(records[0].sent);
}

TEST_F(ButtonFixture, KeysDoNotPressTheButtonNorMoveTheFocus) {
    CxBitmapStringDrawButton button(&dialog, 1009);
    button.LoadBitmaps(kNormal, kPressed);
    button.SizeToContent();
    button.show();
    button.setFocus();
    KeyRecorder recorder;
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
    other->setFocus();
    EXPECT_TRUE(Shows(button, kOn));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(button, kOff));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.IsOn());
    EXPECT_TRUE(Shows(button, kOffFocus)) << "the button has the focus after the click";
    EXPECT_EQ(Received(), (std::vector<wt::Msg>{{WM_COMMAND, 1100, 0}, {WM_COMMAND, 1100, 0}}));
}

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
    other->setFocus();
    EXPECT_TRUE(Shows(tab, kOff));
    EXPECT_EQ(Received().size(), 1U);
    for (int ignored : {0, 2, -1}) {
        tab.SetCheck(ignored);
        EXPECT_FALSE(tab.IsOn()) << ignored;
    }
    tab.SetCheck(1);
    EXPECT_TRUE(tab.IsOn());
    EXPECT_TRUE(Shows(tab, kOn));
    tab.SetCheck(1);
    EXPECT_EQ(Received().size(), 2U);
}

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
    // Before the pointer has rested on it, a held off tab shows the on face; once it has, the
    // on-with-focus face.
    QTest::mousePress(&tab, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(tab, kOn));
    QTest::mouseRelease(&tab, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseMove(&tab, QPoint(6, 5));
    support::DrainPostedEvents();
    QTest::mousePress(&tab, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(tab, kOnFocus));
    QTest::mouseRelease(&tab, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_FALSE(tab.IsOn());
}

} // namespace
