// SPDX-License-Identifier: MIT
// The microphone-mute warning: arming and triggering by the unit's status, the dialog's check
// box with OK and Cancel, and the profile value.
#include "audio/MicMuteWarning.h"

#include "TestSupport.h"
#include "audio/CMicMuteDlg.h"
#include "platform/Profile.h"
#include "shell/ControllerApp.h"
#include "widgets/DlgItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Removes "ShowMicMuteWarnMsg" from the test's private profile.
void ForgetSetting() {
    // The file and group must be the ones the profile functions use, or an old value would
    // survive. The temporary object writes the removal out when it is destroyed at the end of the
    // statement.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvane Corporation"),
              QStringLiteral("TLX-27N Controller"))
        .remove(QStringLiteral("TLX-27N/ShowMicMuteWarnMsg"));
}

struct Status {
    // With the high bits set, 0xC0 | 21 is 213; its low six bits are 21 again.
    unsigned status; // as the unit sends it: mode in the low six bits
    bool skype;
    bool micMuted;
    bool due; // the warning is to be shown
};

// Modes 22 and 23 arm the warning when Skype mode and mute are both on; 19 and 21 then show it
// once and use the arming up. Each row is a sequence, and the order matters: after 22, a 2
// disarms, so the following 19 shows nothing, while the unknown modes 5 and 63 leave the arming in
// place.
TEST(MicMuteWarning, ShownOnceFromMutedRelaxToActiveInSkypeMode) {
    struct Case {
        const char* what;
        std::vector<Status> statuses;
    };
    const Case cases[] = {
        {"relax with mute, then active; again active",
         {{22, true, true, false}, {19, true, true, true}, {19, true, true, false}}},
        {"mode 23 and 21, Skype bit and high bits in the status",
         {{0x80 | 23, true, true, false}, {0xC0 | 21, true, true, true}}},
        {"outside Skype mode: nothing, and disarmed",
         {{22, false, true, false}, {19, false, true, false}, {19, true, true, false}}},
        {"microphone not muted: nothing, and disarmed",
         {{22, true, true, false}, {21, true, false, false}, {21, true, true, false}}},
        {"invalid mode arms in Skype mode", {{48, true, true, false}, {19, true, true, true}}},
        {"invalid mode outside Skype mode disarms",
         {{22, true, true, false}, {48, false, true, false}, {19, true, true, false}}},
        {"the other styles disarm",
         {{22, true, true, false},
          {2, true, true, false},
          {19, true, true, false},
          {23, true, true, false},
          {18, true, true, false},
          {21, true, true, false}}},
        {"unknown modes change nothing",
         {{22, true, true, false},
          {5, true, true, false},
          {63, true, true, false},
          {19, true, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The caller keeps this flag, and the function both reads and changes it. It must live
        // through all statuses of a case and start afresh for the next.
        bool armed = false;
        for (const Status& s : c.statuses)
            EXPECT_EQ(audio::MicMuteWarningDue(s.status, s.skype, s.micMuted, true, armed), s.due)
                << "status " << s.status;
    }
}

TEST(MicMuteWarning, SwitchedOffNeverShowsButStillArms) {
    // The fourth argument is the user's setting, here off. The flag is still set by 22 and used up
    // by 19, so switching the warning off hides it without changing how the status is followed.
    bool armed = false;
    EXPECT_FALSE(audio::MicMuteWarningDue(22, true, true, false, armed));
    EXPECT_TRUE(armed);
    EXPECT_FALSE(audio::MicMuteWarningDue(19, true, true, false, armed));
    EXPECT_FALSE(armed);
}

TEST(MicMuteWarning, DialogFollowsItsTemplate) {
    bool show = true;
    CMicMuteDlg dialog(nullptr, show);
    // Shown without a modal loop of its own, so the test can go on and inspect the controls.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TLX-27N Controller"));
    auto* icon = qobject_cast<QLabel*>(widgets::GetDlgItem(&dialog, CMicMuteDlg::IDC_WARNING_ICON));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    auto* box =
        qobject_cast<QCheckBox*>(widgets::GetDlgItem(&dialog, CMicMuteDlg::IDC_DONT_SHOW_AGAIN));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Don't show this message again."));
    EXPECT_FALSE(box->isChecked());
    // 1 is the id of the OK button; being the default button is what lets Enter stand for OK.
    auto* ok = qobject_cast<QPushButton*>(widgets::GetDlgItem(&dialog, 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    bool message = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        message |= label->text() == QStringLiteral("Mic is on mute.\nChange the mic settings on PC "
                                                   "to activate the mic input.");
    EXPECT_TRUE(message);
    EXPECT_TRUE(dialog.isModal());
    // Ends the dialog the way Cancel does.
    dialog.reject();
}

enum class Close { OkButton, EnterKey, EscapeKey, CloseBox };

void CloseDialog(QWidget* dialog, Close how) {
    switch (how) {
    case Close::OkButton:
        qobject_cast<QPushButton*>(widgets::GetDlgItem(dialog, 1))->click();
        break;
    // The key goes straight to the dialog, so the test does not depend on keyboard focus. QDialog
    // turns Return into a click on the default button and Escape into a rejection.
    case Close::EnterKey:
    case Close::EscapeKey: {
        QKeyEvent press(QEvent::KeyPress, how == Close::EnterKey ? Qt::Key_Return : Qt::Key_Escape,
                        Qt::NoModifier);
        QApplication::sendEvent(dialog, &press);
        break;
    }
    // Closing a visible QDialog counts as a rejection, so this ends like Cancel.
    case Close::CloseBox:
        dialog->close();
        break;
    }
}

class MicMuteWarningShowTest : public testing::Test {
protected:
    void SetUp() override { ForgetSetting(); }
    CcontrollerApp m_app;
};

TEST_F(MicMuteWarningShowTest, OkTakesTheCheckBoxCancelKeepsTheSetting) {
    struct Case {
        const char* what;
        bool tick;
        Close how;
        bool show; // the setting afterwards, in memory and in the profile
    };
    const Case cases[] = {
        {"OK, box ticked", true, Close::OkButton, false},
        {"Enter, box ticked", true, Close::EnterKey, false},
        {"OK, box not ticked", false, Close::OkButton, true},
        {"Esc, box ticked", true, Close::EscapeKey, true},
        {"close box, box ticked", true, Close::CloseBox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as true in each case, since a ticked box confirmed with OK has set the previous
        // one to false.
        bool show = true;
        bool promptRaised = false;
        // Has to be set up before the warning is shown, because ShowMicMuteWarning returns only
        // once the dialog is closed; the callback does the ticking and closing meanwhile.
        support::WhenModal([&](QWidget* dialog) {
            // Noted while the dialog is open, as the flag is down again by the time the call
            // returns.
            promptRaised = m_app.m_bModalPrompt;
            qobject_cast<QCheckBox*>(widgets::GetDlgItem(dialog, CMicMuteDlg::IDC_DONT_SHOW_AGAIN))
                ->setChecked(c.tick);
            CloseDialog(dialog, c.how);
        });
        audio::ShowMicMuteWarning(nullptr, show);
        EXPECT_TRUE(promptRaised);
        EXPECT_FALSE(m_app.m_bModalPrompt);
        EXPECT_EQ(show, c.show);
        // The default of -1 tells an entry that was never written from a stored 0 or 1.
        EXPECT_EQ(platform::GetProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), -1),
                  c.show ? 1 : 0);
        EXPECT_EQ(audio::LoadShowMicMuteWarnMsg(), c.show);
    }
}

TEST(MicMuteWarningSetting, ShownUnlessTheProfileSaysZero) {
    struct Case {
        std::optional<int> stored;
        bool show;
    };
    // A missing entry counts as on, and so does 7: only a stored 0 hides the warning.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, false}, Case{1, true}, Case{7, true}}) {
        // Without this the value left by the previous round would hide what a missing entry does.
        ForgetSetting();
        if (c.stored) {
            ASSERT_TRUE(platform::WriteProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), *c.stored));
        }
        EXPECT_EQ(audio::LoadShowMicMuteWarnMsg(), c.show);
    }
}

} // namespace
