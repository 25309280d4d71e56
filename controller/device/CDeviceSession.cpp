// The device side's connection: opening and closing the unit, the firmware-update display,
// restarts, and the end of the connection with the control window or the desktop session.

#include "device/CDeviceSession.h"

#include "audio/CAudioMixer.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "shell/AppGlobals.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "widgets/DlgItem.h"
#include "window/CcontrollerDlg.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QSessionManager>
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// The Product panel's buttons.
constexpr int kFirmwareUpdateButton = 1035;
constexpr int kResetButton = 1034;
constexpr int kHelpButton = 1033;

// A null panel, or an id the panel does not hold, changes nothing, so callers may pass Product()
// without a check.
void EnableItem(QWidget* panel, int id, bool enable) {
    if (QWidget* item = panel ? widgets::GetDlgItem(panel, id) : nullptr) {
        item->setEnabled(enable);
    }
}

} // namespace

// m_sound is built from m_nOsMajor, so that member must be declared before it. What Silence() does
// here is undone by EndConnection.
CDeviceSession::CDeviceSession(CcontrollerDlg& dlg,
                               std::unique_ptr<IDisconnectSoundStore> soundStore)
    : m_pause([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }),
      m_dlg(dlg), m_window(dlg), m_nOsMajor(App().m_dwOsMajor), m_nOsMinor(App().m_dwOsMinor),
      m_sound(m_nOsMajor, std::move(soundStore)) {
    RegisterHandlers();
    m_sessionEnd = QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_dlg,
                                    [this](QSessionManager&) { EndSession(); });
    m_sound.Silence();
}

// The session-end signal is cut first, since its lambda holds this object. EndConnection then does
// nothing if EndSession has already run it.
CDeviceSession::~CDeviceSession() {
    QObject::disconnect(m_sessionEnd);
    EndConnection();
}

void CDeviceSession::Register(UINT message, Member handler) {
    m_dlg.AddHandler(message,
                     [this, handler](WPARAM w, LPARAM l) { return (this->*handler)(w, l); });
}

// The cast gives null when the panel is not there or is of another class, so the result of each of
// these four getters needs a check before use.
CmccPanelMain* CDeviceSession::Home() const {
    return qobject_cast<CmccPanelMain*>(m_dlg.Panels().GetPanel(PANEL_HOME));
}
CmccPanelOptSound* CDeviceSession::Sound() const {
    return qobject_cast<CmccPanelOptSound*>(m_dlg.Panels().GetPanel(PANEL_SOUND));
}
CmccPanelOptGeneral* CDeviceSession::General() const {
    return qobject_cast<CmccPanelOptGeneral*>(m_dlg.Panels().GetPanel(PANEL_GENERAL));
}
CmccPanelProduct* CDeviceSession::Product() const {
    return qobject_cast<CmccPanelProduct*>(m_dlg.Panels().GetPanel(PANEL_PRODUCT));
}

std::int32_t CDeviceSession::Control(std::int32_t code, Request& request) {
    return tlx27nDeviceControl(m_hDevice, code, request.data());
}

std::int32_t CDeviceSession::Control(std::int32_t code, std::uint8_t byte0, std::uint8_t byte1) {
    Request request{};
    request[0] = byte0;
    request[1] = byte1;
    return Control(code, request);
}

bool CDeviceSession::UseMixer(const std::function<bool(CAudioMixer&)>& use) {
    CAudioMixer& mixer = m_dlg.Mixer();
    mixer.m_hCallbackWnd = m_window.Window();
    mixer.Open(); // the operations check the readiness themselves
    const bool done = use(mixer);
    mixer.Close();
    return done;
}

void CDeviceSession::PostToSelf(UINT message, WPARAM wParam, LPARAM lParam) {
    m_dlg.Post(message, wParam, lParam);
}

void CDeviceSession::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CMainFrame* frame = App().MainFrame()) {
        frame->Post(message, wParam, lParam);
    }
}

void CDeviceSession::Pause1000() {
    m_pause(std::chrono::milliseconds(1000));
}

void CDeviceSession::EnableDeviceTabs(bool enable) {
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        m_dlg.EnableTab(id, enable);
    }
}

void CDeviceSession::ClearFirmwareVersion() {
    std::memset(g_szFirmwareVersion, 0, sizeof g_szFirmwareVersion);
    g_fFirmwareVersion = 0.0f;
}

// Any former connection is closed first. A null handle ends the attempt with the version cleared.
// A unit in firmware-update mode gets the update display in place of the settings read, version
// and panels. The globals are set last, so g_bDeviceOpen turns true once that setup is done.
bool CDeviceSession::OpenDevice() {
    if (m_hDevice != nullptr) {
        CloseDevice();
    }
    ClearFirmwareVersion();
    char version[16] = {};
    m_hDevice = tlx27nInitialize(m_window.Window(), WM_DEVICE_NOTIFY, g_nDeviceType, version);
    if (m_hDevice == nullptr) {
        return false;
    }
    const int type = g_nDeviceType;
    if (type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        EnterFirmwareUpdateMode();
    } else {
        version[sizeof version - 1] = '\0';
        // "01.08" is kept as "1.08" and parsed as 1.08; a text that is no number gives 0. The copy
        // writes no terminator: it stops one byte short of the buffer's end, where the zero from
        // ClearFirmwareVersion remains.
        const char* shown = version[0] == '0' ? version + 1 : version;
        std::memcpy(g_szFirmwareVersion, shown,
                    std::min(std::strlen(shown), sizeof g_szFirmwareVersion - 1));
        g_fFirmwareVersion = QByteArray(g_szFirmwareVersion).toFloat();

        RequestDeviceSettings(0);
        if (CmccPanelProduct* product = Product()) {
            product->SetFirmwareVersion(version);
        }
        EnableDeviceTabs(true);
        m_dlg.EnableAllPanels(true); // with the mono-lock badge (PanelsEnabled)
        // RestartFollows left this mark before the unit went away. Clearing it keeps a later plain
        // reopening from starting the timer again.
        if (m_bRestartPending) {
            m_dlg.SetTimer(TIMER_RESTART_RESEND, std::chrono::milliseconds(1000));
            m_bRestartPending = false;
        }
    }
    g_hDevice = m_hDevice;
    g_bDeviceOpen = true;
    if (m_bRefocus) {
        m_bRefocus = false;
        // The restart was asked for on the General or Product panel.
        if (QApplication::focusWidget() == nullptr) {
            if (QWidget* tab = m_dlg.Tab(PANEL_GENERAL)) {
                tab->setFocus();
            }
        }
    }
    return true;
}

// std::exchange empties m_hDevice before tlx27nDestroy runs, so code that looks at the member
// during the closing already finds no connection. m_bRestartPending and m_bRefocus are left alone,
// because they have to last until the next OpenDevice.
void CDeviceSession::CloseDevice() {
    g_bDeviceOpen = false;
    tlx27nDestroy(std::exchange(m_hDevice, nullptr));
    ClearFirmwareVersion();
    if (CmccPanelProduct* product = Product()) {
        product->SetFirmwareVersion("---");
    }
    m_nAudioInCode = 0;
    m_nAudioOutCode = 0;
    if (CmccPanelOptSound* sound = Sound()) {
        sound->SetAudioStatus(0, 0);
    }
    m_dlg.EnableAllPanels(false);
    m_nUnitState = 0;
    m_bMicMuteWarnArmed = false;
}

// Enabling turns the mono-lock badge on for the narrow-band type and off for the others. It needs
// m_hDevice, which is why OpenDevice sets the handle before it enables the panels.
void CDeviceSession::PanelsEnabled(bool enable) {
    if (!enable) {
        m_nUnitState = 0;
        return;
    }
    const int type = g_nDeviceType;
    CmccPanelMain* home = Home();
    if (m_hDevice != nullptr && type != TLX27N_TYPE_FIRMWARE_UPDATE && home != nullptr) {
        home->SetMonoLockBadge(type == TLX27N_TYPE_NARROW_BAND);
    }
}

void CDeviceSession::EnterFirmwareUpdateMode() {
    m_dlg.ShowPanel(PANEL_PRODUCT);
    CmccPanelProduct* product = Product();
    EnableItem(product, kFirmwareUpdateButton, true);
    EnableItem(product, kResetButton, false);
    EnableItem(product, kHelpButton, true);
    EnableDeviceTabs(false);
}

void CDeviceSession::RestartFollows() {
    m_bRestartPending = true;
    m_dlg.EnableAllPanels(false);
    m_bRefocus = true;
}

// The tabs are enabled again because EnterFirmwareUpdateMode may have turned them off. The handle
// is not closed here; the main window is told instead.
void CDeviceSession::OnLinkLost() {
    EnableDeviceTabs(true);
    PostToMainWindow(WM_DEVICE_PRESENCE, 0, 1);
}

// Both EndSession and the destructor come here, so the first call does the work and later ones
// return at once. The main window gets its presence message before the unit is closed.
void CDeviceSession::EndConnection() {
    if (std::exchange(m_bEnded, true)) {
        return;
    }
    if (CMainFrame* frame = App().MainFrame()) {
        frame->Send(WM_PRESENCE_WATCH, 0, 0);
    }
    CloseDevice();
    m_sound.Restore();
}

// The launch choice is saved even when the connection had already ended.
void CDeviceSession::EndSession() {
    EndConnection();
    if (CmccPanelMain* home = Home()) {
        home->SaveLaunchChoice();
    }
}
