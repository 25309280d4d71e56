// SPDX-License-Identifier: MIT
// The device side's connection: opening and closing the unit, the firmware-update display,
// restarts, the end of the connection with the control window or the desktop session, and the
// control calls with their failures in the log.

#include "device/DeviceSession.h"

#include "audio/CAudioMixer.h"
#include "platform/AppGlobals.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "unit/Access.h"
#include "unit/Results.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QSessionManager>
#include <QString>
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace unit = tlx27n::unit;

// m_osMajor must be declared before m_sound, which is built from it. The connection's context is
// qApp, not this object, so the destructor has to disconnect it itself.
DeviceSession::DeviceSession(DeviceView& view, std::unique_ptr<IDisconnectSoundStore> soundStore)
    : m_view(view), m_window(view.Window()), m_osMajor(platform::App().m_dwOsMajor),
      m_osMinor(platform::App().m_dwOsMinor), m_sound(m_osMajor, std::move(soundStore)),
      m_pause([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }) {
    g_bSkypeMode = false; // no unit yet
    RegisterHandlers();
    m_sessionEnd = QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                                    [this](QSessionManager&) { EndSession(); });
    m_sound.Silence();
}

DeviceSession::~DeviceSession() {
    QObject::disconnect(m_sessionEnd);
    EndConnection();
}

void DeviceSession::Register(UINT message, Member handler) {
    m_view.AddHandler(message,
                      [this, handler](WPARAM w, LPARAM l) { return (this->*handler)(w, l); });
}

bool DeviceSession::SkypeMode() const {
    return g_bSkypeMode;
}

// The same buffer carries the request out and the answer back, so callers read it after TLX27N_OK
// and not otherwise. Without a connection the call is still made, and its failure is logged as
// information instead of a warning.
std::int32_t DeviceSession::Control(std::int32_t code, Request& request) {
    const std::int32_t result = tlx27nDeviceControl(m_state.m_hDevice, code, request.data());
    if (result != TLX27N_OK && m_state.m_hDevice == nullptr) {
        qCInfo(lcDevice) << "control code" << code << "not sent: no connection";
    } else if (result != TLX27N_OK) {
        qCWarning(lcDevice).noquote() << QStringLiteral("control code %1 failed: %2 (%3)")
                                             .arg(code)
                                             .arg(QString::fromStdString(unit::ResultName(result)),
                                                  QString::fromStdString(unit::ResultText(result)));
    }
    return result;
}

void DeviceSession::DropReply(std::int32_t code, const Request& reply, std::uint8_t selector) {
    qCWarning(lcDevice) << "reply to control code" << code << "dropped: it is for selector"
                        << reply[0] << "instead of" << selector;
}

// The remaining bytes go out as zero, and whatever the unit writes back is lost with the local
// buffer.
std::int32_t DeviceSession::Control(std::int32_t code, std::uint8_t byte0, std::uint8_t byte1) {
    Request request{};
    request[0] = byte0;
    request[1] = byte1;
    return Control(code, request);
}

// The mixer is open just for this one use, so the callback must not keep it for later. Its result
// is handed on to the caller.
bool DeviceSession::UseMixer(const std::function<bool(CAudioMixer&)>& use) {
    CAudioMixer& mixer = m_view.Mixer();
    mixer.m_hCallbackWnd = m_window.Window();
    mixer.Open(); // the operations check the readiness themselves
    const bool done = use(mixer);
    mixer.Close();
    return done;
}

void DeviceSession::PostToSelf(UINT message, WPARAM wParam, LPARAM lParam) {
    m_view.Window().Post(message, wParam, lParam);
}

void DeviceSession::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    if (platform::MainFrameBase* frame = platform::App().MainWindow()) {
        frame->Post(message, wParam, lParam);
    }
}

// With the pause set in the constructor this blocks the calling thread, so no message is handled
// there for that second.
void DeviceSession::Pause1000() {
    m_pause(std::chrono::milliseconds(1000));
}

void DeviceSession::ClearFirmwareVersion() {
    std::memset(g_szFirmwareVersion, 0, sizeof g_szFirmwareVersion);
    g_fFirmwareVersion = 0.0f;
}

// Needs a terminated text and a zeroed g_szFirmwareVersion, because the copy stops one byte short
// of the buffer's end and writes no terminator. A text that is no number gives 0 as the float.
void DeviceSession::TakeFirmwareVersion(const char* version) {
    // Without a leading zero: "01.08" is kept as "1.08".
    const char* shown = version[0] == '0' ? version + 1 : version;
    std::memcpy(g_szFirmwareVersion, shown,
                std::min(std::strlen(shown), sizeof g_szFirmwareVersion - 1));
    g_fFirmwareVersion = QByteArray(g_szFirmwareVersion).toFloat();
}

// A connection that is still open is closed first, and a failed opening leaves the version cleared
// and the reason in the log. In firmware-update mode no settings are requested and the pending
// marks of a restart stay, apart from the focus. g_bDeviceOpen turns true after the setup.
bool DeviceSession::OpenDevice() {
    if (m_state.m_hDevice != nullptr) {
        CloseDevice();
    }
    ClearFirmwareVersion();
    char version[16] = {};
    m_state.m_hDevice =
        tlx27nInitialize(m_window.Window(), WM_DEVICE_NOTIFY, g_nDeviceType, version);
    if (m_state.m_hDevice == nullptr) {
        qCWarning(lcDevice).noquote()
            << QStringLiteral("cannot open the unit (%1): %2")
                   .arg(QString::fromStdString(unit::DeviceTypeName(g_nDeviceType)),
                        WhyOpenFailed(g_nDeviceType));
        return false;
    }
    if (g_nDeviceType == TLX27N_TYPE_FIRMWARE_UPDATE) {
        EnterFirmwareUpdateMode();
    } else {
        version[sizeof version - 1] = '\0';
        TakeFirmwareVersion(version);
        RequestDeviceSettings(0);
        // The view gets the text with its leading zero, unlike g_szFirmwareVersion.
        m_view.ShowFirmwareVersion(version);
        m_view.EnableDeviceTabs(true);
        m_view.EnablePanels(true); // with the mono-lock badge (PanelsEnabled)
        if (m_state.m_bRestartPending) {
            m_view.Window().SetTimer(TIMER_RESTART_RESEND, std::chrono::milliseconds(1000));
            m_state.m_bRestartPending = false;
        }
    }
    g_hDevice = m_state.m_hDevice;
    g_bDeviceOpen = true;
    if (std::exchange(m_state.m_bRefocus, false)) {
        m_view.FocusGeneralTab(); // the restart was asked for on the General or Product panel
    }
    return true;
}

// The first node with the type's product id is tried again to learn the cause, and the node's path
// follows the problem in parentheses. No such node, or a type that is not in the table, gives the
// text for a unit that is gone.
QString DeviceSession::WhyOpenFailed(int type) {
    const unit::DeviceType* row = unit::FindDeviceType(type);
    for (const unit::UnitNode& node : unit::UnitNodes(unit::HidRoot())) {
        if (row != nullptr && node.productId == row->productId) {
            const unit::OpenProblem problem = unit::ProblemOf(unit::TryOpenNode(node.node));
            return QString::fromLatin1(unit::ProblemText(problem)) + QStringLiteral(" (") +
                   QString::fromStdString(node.node.string()) + QStringLiteral(")");
        }
    }
    return QString::fromLatin1(unit::ProblemText(unit::OpenProblem::Gone));
}

// The handle is emptied before tlx27nDestroy runs, and OnDeviceNotify drops notices that are
// handled after that. m_bRestartPending and m_bRefocus are kept, because the next OpenDevice needs
// them.
void DeviceSession::CloseDevice() {
    g_bDeviceOpen = false;
    tlx27nDestroy(std::exchange(m_state.m_hDevice, nullptr));
    ClearFirmwareVersion();
    m_view.ShowFirmwareVersion("---");
    m_state.m_nAudioInCode = 0;
    m_state.m_nAudioOutCode = 0;
    m_view.ShowAudioStatus(0, 0);
    m_view.EnablePanels(false);
    m_state.m_nUnitState = 0;
    m_state.m_bMicMuteWarnArmed = false;
}

// Forgetting the unit state makes ShowUnitState treat the next non-zero state as new. The badge is
// left as it was without a connection or in firmware-update mode.
void DeviceSession::PanelsEnabled(bool enable) {
    if (!enable) {
        m_state.m_nUnitState = 0;
        return;
    }
    const int type = g_nDeviceType;
    if (m_state.m_hDevice != nullptr && type != TLX27N_TYPE_FIRMWARE_UPDATE) {
        m_view.ShowElement(DeviceView::Element::MonoLock, type == TLX27N_TYPE_NARROW_BAND);
    }
}

void DeviceSession::EnterFirmwareUpdateMode() {
    m_view.ShowFirmwareUpdateState();
}

// OpenDevice uses up both marks when the unit is back: one starts the timer for the reset's second
// step, the other returns the focus.
void DeviceSession::RestartFollows() {
    m_state.m_bRestartPending = true;
    m_view.EnablePanels(false);
    m_state.m_bRefocus = true;
}

void DeviceSession::OnLinkLost() {
    m_view.EnableDeviceTabs(true);
    PostToMainWindow(WM_DEVICE_PRESENCE, 0, 1);
}

// EndSession and the destructor both come here, and m_ended lets just the first call through. The
// main window is told before the unit is closed.
void DeviceSession::EndConnection() {
    if (std::exchange(m_ended, true)) {
        return;
    }
    if (platform::MainFrameBase* frame = platform::App().MainWindow()) {
        frame->Send(WM_PRESENCE_WATCH, 0, 0);
    }
    CloseDevice();
    m_sound.Restore();
}

// The launch choice is saved on every call, even when the connection had already ended.
void DeviceSession::EndSession() {
    EndConnection();
    m_view.SaveLaunchChoice();
}
