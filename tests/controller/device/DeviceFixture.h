// SPDX-License-Identifier: MIT
#pragma once
// A started controller (application, main frame, control window with its device side) beside a
// simulated unit in the process's device root ($TLX27N_HID_ROOT), for the device side's tests.
//
// The presence watcher is stopped at once: each test reports the unit to the main frame itself
// (Present), so that nothing opens at a time the test does not choose; the restart tests start
// it again. The unit's settle time is recorded instead of slept (Pauses), together with how
// many messages had been posted when it came.

#include "TestSupport.h"
#include "device/DeviceSession.h"
#include "panels/CmccPanelMain.h"
#include "platform/MsgWnd.h"
#include "shell/ControllerApp.h"
#include "sim/SimUnit.h"

#include <QString>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class CMainFrame;
class CcontrollerDlg;
class CmccPanelOptGeneral;
class CmccPanelOptSound;
class CmccPanelProduct;

namespace dt {

namespace sim = tlx27n::sim;

struct PauseRecord {
    std::chrono::milliseconds wait;
    std::size_t postedBefore; // messages to the control window before it
};

// While it exists, closes every modal window that shows (with Esc, as the user would) and
// counts them.
class ModalCounter {
public:
    ModalCounter();
    int Count() const { return m_count; }

private:
    std::unique_ptr<QTimer> m_timer;
    int m_count = 0;
};

class DeviceTest : public testing::Test {
protected:
    ~DeviceTest() override;
    // A message that found no handler fails the test.
    void TearDown() override;

    // Plugs in a unit with these options and starts the controller. osVersion: the system
    // version value the program reads ("5.1"...), null for the default (6.1).
    void Start(sim::SimOptions options = {}, const char* osVersion = nullptr);
    // The main frame's presence message, as the watcher sends it; then the messages that the
    // opening posts are delivered. True when a connection is open afterwards.
    bool Present(int type);
    // Starts the main frame's presence watcher again.
    void WatchPresence();

    // Runs the event loop until cond() holds (false when it does not within a long limit).
    static bool Until(const std::function<bool()>& cond) { return support::WaitUntil(cond); }
    // Delivers the posted messages, without letting any timer fire.
    static void DeliverPosted();
    // Lets the unit's notification of `type` reach the control window (posted by the library's
    // reader), then delivers it and what it posts (timers included).
    bool Notified(std::uint8_t type);
    void Notify(std::uint8_t type, std::array<std::uint8_t, 5> value);

    // The message numbers posted to a window since the spy was last cleared, in order.
    std::vector<UINT> PostedTo(const MsgWnd& window) const;
    std::vector<MsgRecord> RecordsTo(const MsgWnd& window) const { return m_spy.To(window); }

    CmccPanelMain& Home() const;
    CmccPanelOptSound& Sound() const;
    CmccPanelOptGeneral& General() const;
    CmccPanelProduct& Product() const;
    // The text of a panel's label.
    static QString LabelText(const QWidget& panel, int id);
    // Whether a Home element (indicator or badge) is on.
    bool On(CmccPanelMain::Element element) const;

    MsgSpy m_spy; // outlives the application and its threads
    std::unique_ptr<sim::SimUnit> m_unit;
    std::unique_ptr<CcontrollerApp> m_app;
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
    DeviceSession* m_session = nullptr;
    std::vector<PauseRecord> m_pauses;
};

} // namespace dt
