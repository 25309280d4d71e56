// SPDX-License-Identifier: MIT
#include "DeviceFixture.h"

#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "widgets/CxStaticLabel.h"
#include "window/CcontrollerDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <thread>

namespace dt {

// Starts a controller beside a simulated unit, feeds it presence messages and notifications one at
// a time, and reads the outcome from the panels and the message spy. Start has to run first, since
// it creates the unit and the application and fills the frame, dialog and session pointers that
// the other methods use. Present then reports the unit, and Notify sends a notification and drains
// what follows from it. A modal dialog blocks its caller in a nested event loop, so ModalCounter
// closes dialogs from a timer which that loop still serves.
ModalCounter::ModalCounter() : m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++m_count;
            modal->close();
        }
    });
    m_timer->start();
}

DeviceTest::~DeviceTest() {
    m_app.reset(); // closes the connection and stops the watcher
    m_unit.reset();
    // A process-wide global, reset so that the next test does not inherit this one's device type.
    g_nDeviceType = 0;
    ::unsetenv("TLX27N_OS_VERSION");
}

void DeviceTest::TearDown() {
    support::ExpectAllHandled(m_spy);
}

void DeviceTest::Start(sim::SimOptions options, const char* osVersion) {
    // Set before the application is created, so the value is in place for its startup; the
    // destructor unsets it.
    if (osVersion != nullptr) {
        ::setenv("TLX27N_OS_VERSION", osVersion, 1);
    }
    m_unit = std::make_unique<sim::SimUnit>(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString(),
                                            std::move(options));
    m_app = std::make_unique<CcontrollerApp>();
    // A failure here returns from Start only; the test body goes on with the pointers still null.
    ASSERT_TRUE(m_app->InitInstance());
    m_frame = m_app->MainFrame();
    m_frame->Send(WM_PRESENCE_WATCH, 0, 0);
    m_dlg = m_frame->ControlWindow();
    m_session = &m_dlg->Device();
    m_session->SetPause([this](std::chrono::milliseconds wait) {
        m_pauses.push_back({wait, m_spy.To(*m_dlg).size()});
    });
    DeliverPosted();
    // Drops the startup traffic, so tests count only what comes later.
    m_spy.Clear();
}

bool DeviceTest::Present(int type) {
    m_frame->Send(WM_DEVICE_PRESENCE, static_cast<WPARAM>(type), 0);
    support::DrainPostedEvents();
    return m_session->State().m_hDevice != nullptr;
}

void DeviceTest::WatchPresence() {
    m_frame->Send(WM_PRESENCE_WATCH, 1, 0);
}

void DeviceTest::DeliverPosted() {
    for (int round = 0; round < 16; ++round) {
        QCoreApplication::sendPostedEvents();
    }
}

bool DeviceTest::Notified(std::uint8_t type) {
    const auto arrived = [&] {
        for (const MsgRecord& record : m_spy.To(*m_dlg)) {
            if (record.message == WM_DEVICE_NOTIFY && record.wParam == type) {
                return true;
            }
        }
        return false;
    };
    const bool seen = Until(arrived);
    support::DrainPostedEvents();
    return seen;
}

void DeviceTest::Notify(std::uint8_t type, std::array<std::uint8_t, 5> value) {
    // Notified accepts any matching record in the spy, so an earlier notification of the same type
    // would satisfy it at once.
    m_spy.Clear();
    m_unit->SendNotification(sim::Notice{type, value});
    ASSERT_TRUE(Notified(type));
}

std::vector<UINT> DeviceTest::PostedTo(const MsgWnd& window) const {
    std::vector<UINT> messages;
    for (const MsgRecord& record : m_spy.To(window)) {
        // Leaves out messages delivered through a direct send.
        if (!record.sent) {
            messages.push_back(record.message);
        }
    }
    return messages;
}

CmccPanelMain& DeviceTest::Home() const {
    return *qobject_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
}
CmccPanelOptSound& DeviceTest::Sound() const {
    return *qobject_cast<CmccPanelOptSound*>(m_dlg->Panels().GetPanel(PANEL_SOUND));
}
CmccPanelOptGeneral& DeviceTest::General() const {
    return *qobject_cast<CmccPanelOptGeneral*>(m_dlg->Panels().GetPanel(PANEL_GENERAL));
}
CmccPanelProduct& DeviceTest::Product() const {
    return *qobject_cast<CmccPanelProduct*>(m_dlg->Panels().GetPanel(PANEL_PRODUCT));
}

QString DeviceTest::LabelText(const QWidget& panel, int id) {
    const CxStaticLabel* label = panels::Item<CxStaticLabel>(panel, id);
    return label ? label->GetWindowText() : QString();
}

bool DeviceTest::On(CmccPanelMain::Element element) const {
    const CxStaticLabel* label = Home().ElementLabel(element);
    // Qt also reports a widget as disabled when an ancestor is, so a disabled panel reads as off.
    return label != nullptr && label->isEnabled();
}

} // namespace dt
