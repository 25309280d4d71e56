// SPDX-License-Identifier: MIT
// The tray: the menu's items, their enabling and commands, the start-at-login toggle, the
// tray callback and the four tray states with their icons and tips.

#include "FrameFixture.h"
#include "calls/CallSession.h"
#include "platform/Messages.h"
#include "res/Resources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Exercises the tray from the user's side: clicks arrive as WM_TRAY_NOTIFY posts or through
// OnTrayActivated(), menu items are triggered as actions, and after draining the tests look at the
// menu, the control window and the recorded messages. Icons are compared as 16 by 16 pixel images,
// because QIcon has no comparison of its own. The start-up tests change the autostart entry on
// disk, which the tick has to follow. The FrameStart tests build their own application, since they
// need the entry or the environment in place before it starts.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Opens the menu through the tray callback, with icon id 1, so that the frame's own work on
// opening runs: enabling the items and refreshing the start-up tick. The menu stays open, and a
// caller that opens it again hides it first.
void OpenMenu(CMainFrame& frame) {
    frame.Post(WM_TRAY_NOTIFY, 1, WM_RBUTTONDOWN);
    support::DrainPostedEvents();
}

TEST_F(FrameTest, TheMenuHasItsItemsInOrder) {
    const struct {
        UINT command; // 0: separator
        const char* text;
    } expected[] = {
        {ID_VIEW_CONTROLLER, "View TLX-27N Controller(&S)"},
        {ID_APP_ABOUT, "About TLX-27N Controller(&A)"},
        {ID_RUN_AT_STARTUP, "Start TLX-27N Controller on PC start-up(&R)"},
        {0, ""},
        {ID_AUDIO_PROPERTIES, "Audio device properties(&D)"},
        {0, ""},
        {ID_APP_EXIT, "Exit(&X)"},
    };
    const QList<QAction*> actions = m_frame->TrayMenu().actions();
    // Asserted before the loop, which uses the index of the actions to read the table and would
    // run past its end if the menu had grown.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto& item = expected[i];
        EXPECT_EQ(actions[i]->isSeparator(), item.command == 0) << i;
        if (item.command != 0) {
            // The lookup by command has to give the very action that stands in the menu, since the
            // other tests trigger items through it.
            EXPECT_EQ(actions[i], m_frame->MenuItem(item.command));
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(item.text));
            EXPECT_EQ(actions[i]->isCheckable(), item.command == ID_RUN_AT_STARTUP);
        }
    }
    // 0 marks a separator in the table above, yet it finds no action, and neither does an unknown
    // command.
    EXPECT_EQ(m_frame->MenuItem(0), nullptr);
    EXPECT_EQ(m_frame->MenuItem(12345), nullptr);
}

// The two conditions work apart from each other. View depends on the window alone and is off while
// it is shown; About and Exit depend on the prompt alone. With the window shown and a prompt open,
// all three are off.
TEST_F(FrameTest, TheMenuEnablesItsItemsAsItOpens) {
    const struct {
        bool windowShown;
        bool prompting;
        bool view, about, exit;
    } cases[] = {
        {false, false, true, true, true},
        {true, false, false, true, true},
        {false, true, true, false, false},
        {true, true, false, false, false},
    };
    for (const auto& c : cases) {
        m_dlg->setVisible(c.windowShown);
        m_app.m_bModalPrompt = c.prompting;
        OpenMenu(*m_frame);
        EXPECT_TRUE(m_frame->TrayMenu().isVisible());
        EXPECT_EQ(m_frame->MenuItem(ID_VIEW_CONTROLLER)->isEnabled(), c.view);
        EXPECT_EQ(m_frame->MenuItem(ID_APP_ABOUT)->isEnabled(), c.about);
        EXPECT_EQ(m_frame->MenuItem(ID_APP_EXIT)->isEnabled(), c.exit);
        EXPECT_TRUE(m_frame->MenuItem(ID_AUDIO_PROPERTIES)->isEnabled());
        EXPECT_TRUE(m_frame->MenuItem(ID_RUN_AT_STARTUP)->isEnabled());
        // Hidden so that the next case opens the menu afresh and the enabling is worked out again.
        m_frame->TrayMenu().hide();
    }
    // The last case leaves the flag set; it is cleared before the fixture takes the application
    // down.
    m_app.m_bModalPrompt = false;
}

TEST_F(FrameTest, AnItemWhoseRuleNoLongerHoldsWhenItIsChosenDoesNothing) {
    // The menu was opened with every item enabled; then the control window was shown, or a
    // modal prompt began, before the user chose the item.
    HoldControlWindow();
    // About shows itself as a WM_COMMAND recorded at the control window, which is held so that it
    // does not act on the command.
    const auto aboutReached = [&] {
        const std::vector<MsgRecord> arrived = ToControlWindow();
        return std::any_of(arrived.begin(), arrived.end(), [](const MsgRecord& r) {
            return r.message == WM_COMMAND && r.wParam == ID_APP_ABOUT;
        });
    };
    // The case in which Exit runs has to stay last, because it ends the frame that the others
    // need.
    const struct {
        UINT command;
        bool windowShown;
        bool prompting;
        bool runs;
    } cases[] = {
        {ID_VIEW_CONTROLLER, true, false, false}, {ID_VIEW_CONTROLLER, false, true, true},
        {ID_APP_ABOUT, false, true, false},       {ID_APP_ABOUT, true, false, true},
        {ID_APP_EXIT, false, true, false},        {ID_APP_EXIT, true, false, true},
    };
    for (const auto& c : cases) {
        m_dlg->hide();
        m_app.m_bModalPrompt = false;
        // Set again for each case, because View clears it and that is how the test knows View ran.
        // Visibility would not do: the first case shows the window itself.
        m_frame->m_bFirstShow = true;
        m_spy.Clear();
        OpenMenu(*m_frame);
        QAction* item = m_frame->MenuItem(c.command);
        ASSERT_TRUE(item->isEnabled());
        // Changed after the menu has opened, so the item is still enabled from the earlier state.
        // The refusal must therefore come from a second check when the command is carried out, not
        // from the disabled item.
        m_dlg->setVisible(c.windowShown);
        m_app.m_bModalPrompt = c.prompting;
        item->trigger();
        support::DrainPostedEvents();
        m_frame->TrayMenu().hide();
        // Each command leaves its own trace: View the cleared first-show flag, About the message
        // at the control window, Exit the ended frame. The frame object itself is still there
        // after Exit, so it can be asked.
        const bool ran = c.command == ID_VIEW_CONTROLLER ? !m_frame->m_bFirstShow
                         : c.command == ID_APP_ABOUT     ? aboutReached()
                                                         : m_frame->IsDestroyed();
        EXPECT_EQ(ran, c.runs) << c.command << " " << c.windowShown << " " << c.prompting;
    }
    m_app.m_bModalPrompt = false;
}

// The icon id has to be 1, as the last two cases show with 2 and 0. A press of the left or right
// button opens the menu, a left double click opens the window, and the two other mouse values do
// nothing.
TEST_F(FrameTest, TheTrayCallbackOpensTheMenuOrTheControlWindow) {
    const struct {
        WPARAM iconId;
        LPARAM mouse;
        bool menu;
        bool window;
    } cases[] = {
        {1, WM_LBUTTONDOWN, true, false},
        {1, WM_RBUTTONDOWN, true, false},
        {1, WM_LBUTTONDBLCLK, false, true},
        {1, WM_MBUTTONDOWN, false, false},
        {1, 0x200, false, false},
        {2, WM_LBUTTONDOWN, false, false},
        {0, WM_LBUTTONDBLCLK, false, false},
    };
    for (const auto& c : cases) {
        m_frame->Post(WM_TRAY_NOTIFY, c.iconId, c.mouse);
        support::DrainPostedEvents();
        EXPECT_EQ(m_frame->TrayMenu().isVisible(), c.menu) << c.iconId << " " << c.mouse;
        EXPECT_EQ(m_dlg->isVisible(), c.window) << c.iconId << " " << c.mouse;
        m_frame->TrayMenu().hide();
        m_dlg->hide();
    }
}

TEST_F(FrameTest, TheIconsClicksBecomeTrayCallbacks) {
    const auto callbacks = [&] {
        std::vector<LPARAM> mouse;
        for (const MsgRecord& r : m_spy.To(*m_frame)) {
            if (r.message == WM_TRAY_NOTIFY) {
                // The callback has to carry the icon id 1, since the frame ignores callbacks with
                // another id.
                EXPECT_EQ(r.wParam, 1u);
                mouse.push_back(r.lParam);
            }
        }
        return mouse;
    };
    // A double click opens the control window; its first click opens no menu.
    m_frame->OnTrayActivated(QSystemTrayIcon::Trigger);
    m_frame->OnTrayActivated(QSystemTrayIcon::DoubleClick);
    // Waits 100 ms past the double-click time, so that a menu click still pending from the first
    // activation would have come by now and failed the checks below.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    support::DrainPostedEvents();
    EXPECT_EQ(callbacks(), std::vector<LPARAM>{WM_LBUTTONDBLCLK});
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_frame->TrayMenu().isVisible());

    // A single left click opens the menu once the double-click time has passed.
    m_spy.Clear();
    m_frame->OnTrayActivated(QSystemTrayIcon::Trigger);
    // The single click is held back until no second one can follow, so the menu is waited for.
    ASSERT_TRUE(support::WaitUntil([&] { return m_frame->TrayMenu().isVisible(); }));
    EXPECT_EQ(callbacks(), std::vector<LPARAM>{WM_LBUTTONDOWN});
    m_frame->TrayMenu().hide();

    // Right and middle clicks report at once.
    m_spy.Clear();
    m_frame->OnTrayActivated(QSystemTrayIcon::Context);
    m_frame->OnTrayActivated(QSystemTrayIcon::MiddleClick);
    m_frame->OnTrayActivated(QSystemTrayIcon::Unknown);
    // Three activations give two callbacks, as Unknown reports nothing. They are read without
    // running events, so a callback put off by a timer would be missing here.
    EXPECT_EQ(callbacks(), (std::vector<LPARAM>{WM_RBUTTONDOWN, WM_MBUTTONDOWN}));
}

TEST_F(FrameTest, AboutAndAudioPropertiesGoToTheControlWindow) {
    HoldControlWindow();
    for (const UINT command : {ID_APP_ABOUT, ID_AUDIO_PROPERTIES}) {
        m_spy.Clear();
        m_frame->MenuItem(command)->trigger();
        support::DrainPostedEvents();
        // The command id travels in wParam with lParam 0. The window is held, so neither command
        // is carried out during the test.
        EXPECT_EQ(ToControlWindow(),
                  (std::vector<MsgRecord>{{m_dlg, WM_COMMAND, command, 0, false}}));
    }
}

TEST_F(FrameTest, ViewShowsTheControlWindowCentredTheFirstTimeOnly) {
    m_frame->MenuItem(ID_VIEW_CONTROLLER)->trigger();
    support::DrainPostedEvents();
    ASSERT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_frame->m_bFirstShow);
    // The available area leaves out panels and docks, and the window is measured with its frame,
    // so both centres refer to what the user sees.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint offset = m_dlg->frameGeometry().center() - screenCentre;
    EXPECT_LE(std::abs(offset.x()), 2); // the halves of odd sizes round
    EXPECT_LE(std::abs(offset.y()), 2);

    // Where the user left it, it stays.
    m_dlg->move(10, 20);
    // Read back instead of assuming (10, 20), since the position asked for need not be exactly the
    // one the window gets.
    const QPoint left = m_dlg->pos();
    m_dlg->hide();
    m_frame->MenuItem(ID_VIEW_CONTROLLER)->trigger();
    support::DrainPostedEvents();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->pos(), left);
}

TEST_F(FrameTest, TheStartupItemWritesAndDeletesTheAutostartEntry) {
    QAction* startup = m_frame->MenuItem(ID_RUN_AT_STARTUP);
    // The test needs a start without an autostart entry, because each trigger flips the tick: the
    // first has to write the entry and the second to delete it.
    ASSERT_FALSE(startup->isChecked());
    ASSERT_FALSE(m_frame->IsRunAtStartup());

    startup->trigger();
    support::DrainPostedEvents();
    EXPECT_TRUE(startup->isChecked());
    ASSERT_TRUE(m_frame->IsRunAtStartup());
    QFile entry(platform::autostart::EntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match the whole Exec line, so a value with something
    // added after it fails.
    EXPECT_TRUE(entry.readAll().contains(
        "\nExec=" +
        platform::autostart::ExecValue(QCoreApplication::applicationFilePath()).toUtf8() + "\n"));
    entry.close();

    startup->trigger();
    support::DrainPostedEvents();
    EXPECT_FALSE(startup->isChecked());
    EXPECT_FALSE(m_frame->IsRunAtStartup());

    // A refused write leaves the tick off.
    QFile blocker(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
    // The autostart directory gives way to a plain file of the same name, so no entry can be
    // written below it.
    QDir(blocker.fileName()).removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    startup->trigger();
    support::DrainPostedEvents();
    // Triggering a checkable action ticks it before the outcome is known, so the frame has to take
    // the tick back after the failed write.
    EXPECT_FALSE(startup->isChecked());
    // Without this the plain file would stay in the way of later tests that write an entry.
    blocker.remove();
}

TEST_F(FrameTest, TheStartupTickFollowsTheEntryChangedElsewhereAndTheItemActsOnWhatItShows) {
    // Each step changes the entry outside the program, opens the menu, then chooses the item.
    const auto switchOff = [] {
        // The file closes when the lambda ends, so the added line is on disk before the menu
        // opens. A failed assertion leaves just this lambda, not the whole test.
        QFile entry(platform::autostart::EntryPath());
        ASSERT_TRUE(entry.open(QIODevice::Append));
        entry.write("Hidden=true\n");
    };
    // The order matters: choosing the item in the second step leaves an entry behind, and that is
    // the one the third step deletes.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool tickShown;
        bool tickAfterChoosing;
    } steps[] = {
        {"made", [] { ASSERT_TRUE(platform::autostart::Write(QStringLiteral("/x"))); }, true,
         false},
        {"made, then switched off",
         [&] {
             ASSERT_TRUE(platform::autostart::Write(QStringLiteral("/x")));
             switchOff();
         },
         false, true},
        {"deleted", [] { ASSERT_TRUE(platform::autostart::Remove()); }, false, true},
    };
    QAction* startup = m_frame->MenuItem(ID_RUN_AT_STARTUP);
    for (const auto& step : steps) {
        step.apply();
        // The tick is brought up to date as the menu opens; changing the file alone does not move
        // it.
        OpenMenu(*m_frame);
        EXPECT_EQ(startup->isChecked(), step.tickShown) << step.change;
        // The item reverses the tick the user sees. In the second step a file exists but is
        // switched off, so the tick is off and choosing the item turns start-up on instead of
        // deleting the file.
        startup->trigger();
        support::DrainPostedEvents();
        m_frame->TrayMenu().hide();
        EXPECT_EQ(startup->isChecked(), step.tickAfterChoosing) << step.change;
        // Asks for the entry as well as the tick, so a tick that moved without the file being
        // changed is caught.
        EXPECT_EQ(m_frame->IsRunAtStartup(), step.tickAfterChoosing) << step.change;
    }
}

TEST(FrameStart, AnExistingAutostartEntryTicksTheStartupItemUnlessSwitchedOff) {
    const struct {
        const char* appended; // added to the entry, as a desktop's start-up settings do
        bool ticked;
    } cases[] = {
        {"", true}, {"Hidden=true\n", false}, {"X-GNOME-Autostart-enabled=false\n", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller")));
        QFile entry(platform::autostart::EntryPath());
        ASSERT_TRUE(entry.open(QIODevice::Append));
        entry.write(c.appended);
        // Closed here so that the added line is written out before the application starts and
        // reads the entry.
        entry.close();
        {
            // The inner block ends the application before the entry is removed and the next case
            // starts another one.
            CcontrollerApp app;
            ASSERT_TRUE(app.InitInstance());
            QAction* startup = app.MainFrame()->MenuItem(ID_RUN_AT_STARTUP);
            EXPECT_EQ(startup->isChecked(), c.ticked) << c.appended;
            // Ticking a switched-off entry writes one that starts the program.
            if (!c.ticked) {
                startup->trigger();
                support::DrainPostedEvents();
                EXPECT_TRUE(startup->isChecked());
                EXPECT_TRUE(app.MainFrame()->IsRunAtStartup());
            }
        }
        // These are plain tests without the fixture that removes the entry afterwards, so each
        // case cleans up itself.
        platform::autostart::Remove();
    }
}

// Without a device the Skype status does not count: type 0 with status 0 is still no device. With
// a device, 0 means ready and 2 refused; the other values tried, -1, 1, 3, 4 and 99, give not
// detected. Refused and not detected share icon 115, so the tip alone tells them apart.
TEST_F(FrameTest, TheTrayStateFollowsThePresenceAndTheSkypeStatus) {
    const struct {
        int type;
        int skype;
        int state;
        unsigned tip;
        unsigned icon;
    } cases[] = {
        {0, -1, CMainFrame::TRAY_NO_DEVICE, 30046, 114},
        {1, -1, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047, 115},
        {1, 0, CMainFrame::TRAY_SKYPE_READY, 30049, 116},
        {2, 2, CMainFrame::TRAY_SKYPE_REFUSED, 30048, 115},
        {3, 3, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047, 115},
        {4, 1, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047, 115},
        {0, 0, CMainFrame::TRAY_NO_DEVICE, 30046, 114},
        {1, 4, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047, 115},
        {1, 99, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047, 115},
        {1, 0, CMainFrame::TRAY_SKYPE_READY, 30049, 116},
    };
    for (const auto& c : cases) {
        // Both inputs are set directly and the update is then posted, so no unit has to be opened
        // and each pair can be tried by itself.
        g_nDeviceType = c.type;
        m_dlg->Calls().m_nSkypeStatus = c.skype;
        m_frame->Post(WM_UPDATE_TRAY_STATUS);
        support::DrainPostedEvents();
        EXPECT_EQ(m_frame->m_nTrayState, c.state) << c.type << " " << c.skype;
        EXPECT_EQ(m_frame->TrayIcon().toolTip(), res::String(c.tip));
        EXPECT_EQ(IconImage(m_frame->TrayIcon().icon()), IconImage(res::Icon(c.icon)));
        EXPECT_TRUE(m_frame->TrayIcon().isVisible());
    }
}

TEST(FrameStart, TheReadyIconIsTheSixteenColourOneBeforeVersion51) {
    const struct {
        const char* version;
        unsigned icon;
    } cases[] = {{"5.0", 113}, {"5.1", 116}, {"6.1", 116}};
    // If the two icons looked alike, the comparisons below would pass whichever one was chosen.
    ASSERT_NE(IconImage(res::Icon(113)), IconImage(res::Icon(116)));
    for (const auto& c : cases) {
        // Set before the application is built, so that its start already sees the value.
        qputenv("TLX27N_OS_VERSION", c.version);
        CcontrollerApp app;
        ASSERT_TRUE(app.InitInstance());
        // A device and Skype status 0 together give the ready state, the one whose icon is
        // compared here.
        g_nDeviceType = 1;
        app.MainFrame()->ControlWindow()->Calls().m_nSkypeStatus = 0;
        app.MainFrame()->UpdateTrayStatus();
        EXPECT_EQ(IconImage(app.MainFrame()->TrayIcon().icon()), IconImage(res::Icon(c.icon)))
            << c.version;
        // This is a global that outlives the application, so it is put back before the next case
        // starts one.
        g_nDeviceType = 0;
    }
    // The variable belongs to the whole test process and would otherwise reach the tests that run
    // later.
    qunsetenv("TLX27N_OS_VERSION");
}

} // namespace
