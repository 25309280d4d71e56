// SPDX-License-Identifier: MIT
// The main frame's messages: the relay to the control window, the USB mode filter, presence
// reports, the watcher's start and stop, and closing.

#include "FrameFixture.h"
#include "platform/Messages.h"

#include <QTimer>
#include <algorithm>
#include <csignal>

namespace {

// Drives the main frame with posted and sent messages and reads back from m_spy what then reached
// the frame, the control window or nobody. A posted message waits in the queue until
// DrainPostedEvents() runs it, while Send() has done its work when it returns, so checks after
// Send() need no draining first. Tests that look at the relay hold the control window, which
// records its messages without acting on them. One table serves both the check of numbers and
// names and the check of the relay. The device type and the watcher's stop flag are globals that
// the tests set or read directly.
struct CatalogueEntry {
    const char* name;
    UINT message;
    // The table writes this out as a literal, so that a changed constant fails the test instead of
    // changing both sides of the comparison.
    UINT number;
    bool relayed;
};

// Every message of the catalogue with its number, and whether the frame passes it on.
const CatalogueEntry kCatalogue[] = {
    {"WM_TRAY_NOTIFY", WM_TRAY_NOTIFY, 0x8001, false},
    {"WM_SKYPE_EVENT", WM_SKYPE_EVENT, 0x8001, false},
    {"WM_DEVICE_PRESENCE", WM_DEVICE_PRESENCE, 0x8002, false},
    {"WM_DEVICE_ACCESS", WM_DEVICE_ACCESS, 0x8003, false},
    {"WM_DEVICE_NOTIFY", WM_DEVICE_NOTIFY, 0x8004, false},
    {"WM_SET_MIC_LEVEL", WM_SET_MIC_LEVEL, 0x8005, true},
    {"WM_SET_SPEAKER_LEVEL", WM_SET_SPEAKER_LEVEL, 0x8006, true},
    {"WM_PRESENCE_WATCH", WM_PRESENCE_WATCH, 0x8009, false},
    {"WM_SET_SHAKE_FUNCTION", WM_SET_SHAKE_FUNCTION, 0x800F, true},
    {"WM_SET_SHIFT_SOUND", WM_SET_SHIFT_SOUND, 0x8010, true},
    {"WM_RESET_DEVICE", WM_RESET_DEVICE, 0x8011, true},
    {"WM_AUDIO_LIBRARY_FIRST", WM_AUDIO_LIBRARY_FIRST, 0x8012, false},
    {"WM_AUDIO_LIBRARY_LAST", WM_AUDIO_LIBRARY_LAST, 0x8015, false},
    {"WM_READ_LEVEL_RANGE", WM_READ_LEVEL_RANGE, 0x8017, false},
    {"WM_SYNC_MIC_LEVEL", WM_SYNC_MIC_LEVEL, 0x8018, false},
    {"WM_SYNC_SPEAKER_LEVEL", WM_SYNC_SPEAKER_LEVEL, 0x8019, false},
    {"WM_FW_FILE_OBTAINED", WM_FW_FILE_OBTAINED, 0x801A, false},
    {"WM_FW_FILE_LOADED", WM_FW_FILE_LOADED, 0x801B, false},
    {"WM_FW_PROGRESS", WM_FW_PROGRESS, 0x801C, false},
    {"WM_FW_DONE", WM_FW_DONE, 0x801E, false},
    {"WM_ENABLE_PANELS", WM_ENABLE_PANELS, 0x801F, false},
    {"WM_REPORT_RESULT", WM_REPORT_RESULT, 0x8020, false},
    {"WM_READ_SHAKE_FUNCTION", WM_READ_SHAKE_FUNCTION, 0x8022, false},
    {"WM_READ_SHIFT_SOUND", WM_READ_SHIFT_SOUND, 0x8023, false},
    {"WM_START_FIRMWARE_UPDATE", WM_START_FIRMWARE_UPDATE, 0x8024, true},
    {"WM_SLIDER_TRACKING", WM_SLIDER_TRACKING, 0x8025, true},
    {"WM_READ_MIC_MUTE", WM_READ_MIC_MUTE, 0x8026, false},
    {"WM_READ_SPEAKER_MUTE", WM_READ_SPEAKER_MUTE, 0x8027, false},
    {"WM_CHANGE_USB_MODE", WM_CHANGE_USB_MODE, 0x8028, false},
    {"WM_RESTART_DEVICE", WM_RESTART_DEVICE, 0x8029, false},
    {"WM_SHOW_USB_MODE", WM_SHOW_USB_MODE, 0x802A, false},
    {"WM_SET_SPEAKER_MUTE", WM_SET_SPEAKER_MUTE, 0x802C, false},
    {"WM_OPEN_MANUAL", WM_OPEN_MANUAL, 0x802D, true},
    {"WM_TOGGLE_CONTROL_WINDOW", WM_TOGGLE_CONTROL_WINDOW, 0x802E, true},
    {"WM_SET_ATTENUATOR", WM_SET_ATTENUATOR, 0x802F, true},
    {"WM_SET_FIXED_STYLE", WM_SET_FIXED_STYLE, 0x8030, true},
    {"WM_READ_DEVICE_STATUS", WM_READ_DEVICE_STATUS, 0x8031, true},
    {"WM_LAUNCH_APPLICATION", WM_LAUNCH_APPLICATION, 0x8032, true},
    {"WM_LAUNCH_CHOICE", WM_LAUNCH_CHOICE, 0x8033, true},
    {"WM_READ_ATTENUATOR", WM_READ_ATTENUATOR, 0x8034, true},
    {"WM_UPDATE_TRAY_STATUS", WM_UPDATE_TRAY_STATUS, 0x8035, false},
    {"WM_SET_SKYPE_INDICATOR", WM_SET_SKYPE_INDICATOR, 0x8036, false},
    {"WM_REFRESH_SKYPE_INDICATOR", WM_REFRESH_SKYPE_INDICATOR, 0x8037, false},
    {"WM_MODAL_PROMPT", WM_MODAL_PROMPT, 0x803C, true},
};

TEST(Catalogue, EveryMessageHasItsNumberAndItsName) {
    for (const CatalogueEntry& entry : kCatalogue) {
        EXPECT_EQ(entry.message, entry.number) << entry.name;
        // A search, not an equality: where two messages share a number, MessageName() joins both
        // names with a slash, and each of the two entries has to find its own name in the result.
        EXPECT_NE(MessageName(entry.message).find(entry.name), std::string::npos) << entry.name;
    }
    EXPECT_EQ(MessageName(WM_TRAY_NOTIFY), "WM_TRAY_NOTIFY/WM_SKYPE_EVENT");
    // This message has no entry in the table. Its name is compared whole, since a search would
    // also accept WM_SLIDER_TRACKING.
    EXPECT_EQ(MessageName(WM_SLIDER_TRACK), "WM_SLIDER_TRACK");
    // Numbers without a name still give readable text: from WM_APP upwards the decimal distance
    // from it, below it four hexadecimal digits.
    EXPECT_EQ(MessageName(WM_APP + 70), "WM_APP+70");
    EXPECT_EQ(MessageName(0x0200), "0x0200");
}

TEST_F(FrameTest, ExactlyTheRelayedMessagesReachTheControlWindowUnchanged) {
    HoldControlWindow();
    // The frame's own messages; every other one that it does not relay it drops, with a line in
    // the log (WM_SKYPE_EVENT shares its number with WM_TRAY_NOTIFY).
    const UINT own[] = {WM_TRAY_NOTIFY,       WM_DEVICE_PRESENCE, WM_DEVICE_ACCESS,
                        WM_PRESENCE_WATCH,    WM_ENABLE_PANELS,   WM_CHANGE_USB_MODE,
                        WM_UPDATE_TRAY_STATUS};
    for (const CatalogueEntry& entry : kCatalogue) {
        m_spy.Clear();
        m_spy.ClearUnhandled();
        // Two different values, one of them negative, show up swapped parameters, a lost sign or a
        // cut value in the record.
        m_frame->Post(entry.message, 0x1234, -77);
        support::DrainPostedEvents();
        // An entry counts as dropped when it is neither relayed nor in the list above.
        // WM_DEVICE_NOTIFY (0x8004) is in neither group and must be recorded as unhandled;
        // WM_SKYPE_EVENT is found in the list through its shared number 0x8001. A new message that
        // the frame handles itself has to be added to that list.
        const bool dropped = !entry.relayed && std::find(std::begin(own), std::end(own),
                                                         entry.message) == std::end(own);
        std::vector<MsgRecord> dropping;
        if (dropped) {
            dropping.push_back({m_frame, entry.message, 0x1234, -77, false});
        }
        // For a relayed message or one of the frame's own, the expected list is empty, so this
        // also fails when the frame stops handling one of them.
        EXPECT_EQ(m_spy.Unhandled(), dropping) << entry.name;
        // Only this message's number: what the frame itself does may reach the control window
        // otherwise (WM_ENABLE_PANELS enables the panels, and the Home panel asks for the status).
        std::vector<MsgRecord> arrived;
        for (const MsgRecord& r : ToControlWindow()) {
            if (r.message == entry.message) {
                arrived.push_back(r);
            }
        }
        const std::vector<MsgRecord> expected =
            entry.relayed ? std::vector<MsgRecord>{{m_dlg, entry.message, 0x1234, -77, false}}
                          : std::vector<MsgRecord>{};
        EXPECT_EQ(arrived, expected) << entry.name;
    }
    m_spy.ClearUnhandled();
    EXPECT_FALSE(m_frame->IsDestroyed());
}

// The relay is a new post made while the frame handles its message, not a direct call. With the
// queue holding shake (window), style (frame), shift (window), the style message goes to the back
// when its turn comes, so the window gets shake, shift, style.
TEST_F(FrameTest, ARelayedMessageQueuesBehindWhatTheControlWindowHasAlready) {
    HoldControlWindow();
    m_dlg->Post(WM_READ_SHAKE_FUNCTION);
    m_frame->Post(WM_SET_FIXED_STYLE, 0x11, 0);
    m_dlg->Post(WM_READ_SHIFT_SOUND);
    support::DrainPostedEvents();
    std::vector<UINT> order;
    for (const MsgRecord& r : ToControlWindow()) {
        order.push_back(r.message);
    }
    EXPECT_EQ(order,
              (std::vector<UINT>{WM_READ_SHAKE_FUNCTION, WM_READ_SHIFT_SOUND, WM_SET_FIXED_STYLE}));
}

// Type 1 restarts for mode 3 and type 2 for mode 2; the types 0, 3 and 4 restart for neither. The
// low byte alone decides: 0x103 counts as 3 and 0xF02 as 2, but 0x13 does not count as 3, so the
// whole byte is compared.
TEST_F(FrameTest, AUsbModeChangeRestartsTheUnitOnlyIntoTheOtherMode) {
    HoldControlWindow();
    const struct {
        int type;
        WPARAM mode;
        bool restarts;
    } cases[] = {
        {1, 3, true},     {2, 2, true},     {1, 2, false},    {2, 3, false},
        {0, 3, false},    {3, 2, false},    {3, 3, false},    {4, 2, false},
        {1, 0x103, true}, {2, 0xF02, true}, {1, 0x13, false}, {1, 1, false},
    };
    for (const auto& c : cases) {
        m_spy.Clear();
        // Set directly, because a presence report would make the frame try to open a unit, which
        // fails here and sets the type back to 0.
        g_nDeviceType = c.type;
        m_frame->Post(WM_CHANGE_USB_MODE, c.mode, 5);
        support::DrainPostedEvents();
        // The restart message carries the mode as it was posted, with its upper bits: 0x103
        // arrives as 0x103, not as 3.
        const std::vector<MsgRecord> expected =
            c.restarts ? std::vector<MsgRecord>{{m_dlg, WM_RESTART_DEVICE, c.mode, 5, false}}
                       : std::vector<MsgRecord>{};
        EXPECT_EQ(ToControlWindow(), expected) << c.type << " " << c.mode;
    }
}

// Reports from 0 to 4 are taken as the type, and anything else becomes 0: 5, 255 and the largest
// WPARAM value, which is what -1 turns into.
TEST_F(FrameTest, APresenceReportSetsTheDeviceTypeAndRefreshesTheTray) {
    const struct {
        WPARAM reported;
        int type;
    } cases[] = {{1, 1}, {4, 4}, {0, 0}, {3, 3}, {5, 0}, {255, 0}, {static_cast<WPARAM>(-1), 0},
                 {2, 2}};
    for (const auto& c : cases) {
        m_spy.Clear();
        m_frame->Send(WM_DEVICE_PRESENCE, c.reported, 0);
        EXPECT_EQ(g_nDeviceType, c.type) << c.reported;
        const std::vector<MsgRecord> toFrame = m_spy.To(*m_frame);
        // No unit is attached here: a reported type cannot be opened, and the frame reports the
        // removal to itself.
        ASSERT_EQ(toFrame.size(), c.type == 0 ? 2u : 3u);
        // Index 0 is the report that the test sent itself. The size has to be asserted before
        // this, or a missing message would make the test read past the end of the vector.
        EXPECT_EQ(toFrame[1], (MsgRecord{m_frame, WM_UPDATE_TRAY_STATUS, 0, 0, false}));
        if (c.type != 0) {
            EXPECT_EQ(toFrame[2], (MsgRecord{m_frame, WM_DEVICE_PRESENCE, 0, 0, false}));
        }
        // Called directly, since the posted update still waits in the queue. Draining now would
        // also deliver the removal report, and the state that belongs to the reported type could
        // no longer be seen.
        m_frame->UpdateTrayStatus();
        EXPECT_EQ(m_frame->m_nTrayState,
                  c.type == 0 ? CMainFrame::TRAY_NO_DEVICE : CMainFrame::TRAY_SKYPE_NOT_DETECTED);
        EXPECT_TRUE(m_frame->TrayIcon().isVisible());
        // For a type other than 0 this delivers the removal that the frame posted to itself, so a
        // report of 4 ends with type 0 and the tray state for no device.
        support::DrainPostedEvents();
        EXPECT_EQ(g_nDeviceType, 0);
        EXPECT_EQ(m_frame->m_nTrayState, CMainFrame::TRAY_NO_DEVICE);
    }
}

TEST_F(FrameTest, ShowOpensTheControlWindowAtTheFirstPresenceReportOnly) {
    m_frame->Send(WM_PRESENCE_WATCH, 0, 0); // the test reports presence itself
    const struct {
        const char* what;
        bool show;
        WPARAM reported;
    } cases[] = {
        {"--show, no unit", true, 0},
        {"--show, a unit that cannot be opened", true, 1},
        {"without --show", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dlg->hide();
        // The cases share one frame. Setting the flag again gives each case its own first report,
        // since the report before has used the flag up.
        m_app.m_bShowAtFirstReport = c.show;
        m_frame->Send(WM_DEVICE_PRESENCE, c.reported, 0);
        support::DrainPostedEvents();
        // In the second case the unit cannot be opened and a removal report follows within the
        // same drain; the window must be open all the same.
        EXPECT_EQ(m_dlg->isVisible(), c.show);
        EXPECT_FALSE(m_app.m_bShowAtFirstReport);
        // Later reports leave the window as the user left it.
        m_dlg->hide();
        m_frame->Send(WM_DEVICE_PRESENCE, 0, 0);
        support::DrainPostedEvents();
        EXPECT_FALSE(m_dlg->isVisible());
    }
}

TEST_F(FrameTest, EnablingThePanelsReachesThemThroughTheControlWindow) {
    // An enabled Home panel asks for the unit's status, through the frame.
    const struct {
        LPARAM enable;
        bool asks;
    } cases[] = {{1, true}, {0, false}, {7, true}};
    // The panels' state is seen through its effect, the status request that arrives at the frame.
    // Any value other than 0 enables, as the 7 shows, and the 0 before it switches the panels off
    // so that the 7 has something to change.
    for (const auto& c : cases) {
        m_spy.Clear();
        m_frame->Post(WM_ENABLE_PANELS, 0, c.enable);
        support::DrainPostedEvents();
        const std::vector<MsgRecord> toFrame = m_spy.To(*m_frame);
        const bool asked = std::any_of(toFrame.begin(), toFrame.end(), [](const MsgRecord& r) {
            return r.message == WM_READ_DEVICE_STATUS;
        });
        EXPECT_EQ(asked, c.asks) << c.enable;
    }
}

TEST_F(FrameTest, ThePresenceWatcherStopsAndStartsOnRequest) {
    // The started application already runs its watcher; without this the stop below would prove
    // nothing.
    ASSERT_TRUE(m_frame->IsWatcherRunning());
    m_frame->Post(WM_PRESENCE_WATCH, 0, 0);
    support::DrainPostedEvents();
    EXPECT_FALSE(m_frame->IsWatcherRunning());
    EXPECT_TRUE(g_bStopWatcher);
    m_frame->Send(WM_PRESENCE_WATCH, 0, 0); // stopping again finds nothing to do
    EXPECT_FALSE(m_frame->IsWatcherRunning());

    for (int round = 0; round < 2; ++round) { // a second start keeps the one watcher
        m_frame->Post(WM_PRESENCE_WATCH, 1, 1);
        support::DrainPostedEvents();
        EXPECT_TRUE(m_frame->IsWatcherRunning());
        // The flag is still set from the stop before, so a start has to clear it as well as run
        // the watcher.
        EXPECT_FALSE(g_bStopWatcher);
    }
}

// Both ways out, the Exit command and WM_CLOSE, are tried during the update, and both must leave
// the frame, its window and the watcher as they were.
TEST_F(FrameTest, ExitIsRefusedWhileAFirmwareUpdateRunsAndEndsTheFrameOtherwise) {
    m_dlg->m_bUpdatingFirmware = true;
    m_frame->Post(WM_COMMAND, ID_APP_EXIT, 0);
    m_frame->Post(WM_CLOSE);
    support::DrainPostedEvents();
    EXPECT_FALSE(m_frame->IsDestroyed());
    EXPECT_EQ(m_frame->ControlWindow(), m_dlg);
    EXPECT_TRUE(m_frame->IsWatcherRunning());

    m_frame->Post(WM_DEVICE_PRESENCE, 1, 0); // puts the tray icon up
    support::DrainPostedEvents();
    // The icon has to be visible here, or finding it hidden after the exit would say nothing.
    ASSERT_TRUE(m_frame->TrayIcon().isVisible());

    m_dlg->m_bUpdatingFirmware = false;
    m_frame->Post(WM_COMMAND, ID_APP_EXIT, 0);
    support::DrainPostedEvents();
    EXPECT_TRUE(m_frame->IsDestroyed());
    // From here on the frame has no control window, so the rest of the test keeps away from m_dlg.
    EXPECT_EQ(m_frame->ControlWindow(), nullptr);
    EXPECT_FALSE(m_frame->IsWatcherRunning());
    EXPECT_FALSE(m_frame->TrayIcon().isVisible());

    // Nothing is started again and nothing is relayed once the frame has ended.
    m_frame->Post(WM_PRESENCE_WATCH, 1, 0);
    // The catalogue marks this message as relayed, so it would go to the control window if the
    // frame still passed messages on.
    m_frame->Post(WM_SET_FIXED_STYLE, 0x13, 0);
    support::DrainPostedEvents();
    EXPECT_FALSE(m_frame->IsWatcherRunning());
}

TEST_F(FrameTest, AnEndSignalUnderAMessageBoxEndsTheLoopsFirst) {
    // The box closes, and its owner, the control window, stays until the loops have unwound.
    support::WhenModal([](QWidget*) { ::raise(SIGTERM); });
    // This call blocks until the box closes, so the signal has to be arranged beforehand. The box
    // ends with IDCANCEL, as if the user had cancelled it.
    EXPECT_EQ(m_app.MessageBox(m_dlg, QStringLiteral("?"), MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(m_frame->IsDestroyed());
    EXPECT_EQ(m_frame->ControlWindow(), m_dlg);
    // Later event loops of this test program run again once the application loop has run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // The zero timer set above fires inside this loop and quits it, so the call returns.
    QCoreApplication::exec();
}

// Unlike Exit and WM_CLOSE, the signal is not refused during an update.
TEST_F(FrameTest, AnEndSignalEndsTheFrameEvenDuringAFirmwareUpdate) {
    m_dlg->m_bUpdatingFirmware = true;
    ::raise(SIGTERM);
    // The end is waited for while events run, as it is not expected to be complete when raise()
    // returns.
    EXPECT_TRUE(support::WaitUntil([&] { return m_frame->IsDestroyed(); }));
    EXPECT_FALSE(m_frame->IsWatcherRunning());
}

} // namespace
