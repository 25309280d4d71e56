// SPDX-License-Identifier: MIT
#include "shell/MainFrame.h"

#include "device/PresenceWatcher.h"
#include "platform/AppGlobals.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/TrayHost.h"
#include "shell/AccessAdvice.h"
#include "shell/ControllerApp.h"
#include "unit/DeviceTypes.h"
#include "window/CcontrollerDlg.h"

#include <QCoreApplication>
#include <utility>

CMainFrame::CMainFrame() {
    setWindowTitle(QStringLiteral("TLX27NCTRLWND"));
    setObjectName(QStringLiteral("TLX27NCTRLWND"));

    OnMessage(WM_CLOSE, &CMainFrame::OnClose);
    OnMessage(WM_TRAY_NOTIFY, &CMainFrame::OnTrayNotify);
    OnMessage(WM_DEVICE_PRESENCE, &CMainFrame::OnDevicePresence);
    OnMessage(WM_DEVICE_ACCESS, &CMainFrame::OnDeviceAccess);
    OnMessage(WM_PRESENCE_WATCH, &CMainFrame::OnPresenceWatch);
    OnMessage(WM_ENABLE_PANELS, &CMainFrame::OnEnablePanels);
    OnMessage(WM_CHANGE_USB_MODE, &CMainFrame::OnChangeUsbMode);
    OnMessage(WM_UPDATE_TRAY_STATUS, &CMainFrame::OnUpdateTrayStatus);
    for (const UINT message : kRelayedMessages) {
        OnMessage(message, [this, message](WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (m_dlg) {
                m_dlg->Post(message, wParam, lParam);
            }
            return 0;
        });
    }

    OnCommand(ID_VIEW_CONTROLLER, [this] { ShowControlWindow(); });
    OnCommand(ID_APP_ABOUT, [this] {
        if (m_dlg) {
            m_dlg->Post(WM_COMMAND, ID_APP_ABOUT, 0);
        }
    });
    OnCommand(ID_AUDIO_PROPERTIES, [this] {
        if (m_dlg) {
            m_dlg->Post(WM_COMMAND, ID_AUDIO_PROPERTIES, 0);
        }
    });
    OnCommand(ID_RUN_AT_STARTUP, [this] { ToggleRunAtStartup(); });
    OnCommand(ID_APP_EXIT, [this] { Send(WM_CLOSE); });
}

CMainFrame::~CMainFrame() {
    Destroy();
}

void CMainFrame::Create() {
    LoadTrayMenu();
    LoadTrayIcons();
    m_dlg = std::make_unique<CcontrollerDlg>(this);
    if (QAction* startup = MenuItem(ID_RUN_AT_STARTUP)) {
        startup->setChecked(IsRunAtStartup());
    }
    SetTrayHost(std::make_unique<platform::TrayHost>());
    m_bFirstShow = true;
    g_bStopWatcher = false;
    m_pWatcher = std::make_unique<PresenceWatcher>();
    m_pWatcher->Start(*this);
}

void CMainFrame::Destroy() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    m_trayHost.reset();
    // The control window's own end stops the watcher and closes the device first.
    m_dlg.reset();
    if (m_pWatcher) {
        m_pWatcher->Stop();
    }
    m_trayIcon.hide();
    QCoreApplication::quit();
}

bool CMainFrame::IsWatcherRunning() const {
    return m_pWatcher && m_pWatcher->IsRunning();
}

LRESULT CMainFrame::OnClose(WPARAM, LPARAM) {
    // A firmware update must not be cut off.
    if (m_dlg && m_dlg->m_bUpdatingFirmware) {
        return 0;
    }
    Destroy();
    return 0;
}

LRESULT CMainFrame::OnDevicePresence(WPARAM type, LPARAM) {
    g_nDeviceType = type <= TLX27N_TYPE_FIRMWARE_UPDATE ? static_cast<int>(type) : TLX27N_TYPE_NONE;
    Post(WM_UPDATE_TRAY_STATUS);
    if (!m_dlg) {
        return 0;
    }
    if (g_nDeviceType != TLX27N_TYPE_NONE) {
        // A unit that cannot be opened is handled like a removal; the watcher reports it
        // again at its next poll.
        if (!m_dlg->OpenDevice()) {
            Post(WM_DEVICE_PRESENCE, 0, 0);
        }
    } else {
        m_dlg->CloseDevice();
    }
    // The first report opens the control window when asked to (--show), and where there is
    // no tray to reach the program through.
    const bool first = !std::exchange(m_reported, true);
    if (std::exchange(App().m_bShowAtFirstReport, false) || (first && !TrayAvailable())) {
        ShowControlWindow();
    }
    return 0;
}

LRESULT CMainFrame::OnDeviceAccess(WPARAM problem, LPARAM productId) {
    namespace unit = tlx27n::unit;
    const auto now = static_cast<unit::OpenProblem>(problem);
    const bool blocked = now == unit::OpenProblem::Permission || now == unit::OpenProblem::Busy;
    const unit::OpenProblem previous =
        std::exchange(m_accessProblem, blocked ? now : unit::OpenProblem::None);
    UpdateTrayStatus(); // the tip says it before any message shows
    if (!blocked || previous == now) {
        return 0;
    }
    // The node as the watcher found it, named in the log and the message; gone meanwhile, it
    // has nothing to say (the watcher's next poll reports that).
    const std::optional<unit::BlockedNode> node = unit::FindBlockedNode(unit::HidRoot());
    if (!node) {
        return 0;
    }
    const QString path = QString::fromStdString(node->node.string());
    qCWarning(lcDevice).noquote()
        << QStringLiteral("a TLX-27N (product %1) is connected but cannot be used: %2 (%3)")
               .arg(productId, 4, 16, QLatin1Char('0'))
               .arg(QString::fromLatin1(unit::ProblemText(node->problem)), path);
    // Once for each plugging in: the watcher reports nothing blocked while the unit is away.
    if (previous == unit::OpenProblem::None) {
        const QString text = shell::AccessMessage(
            node->problem, path,
            shell::FindUdevRule(shell::UdevRuleDirs(), shell::ProgramRuleDir()));
        qCInfo(lcDevice).noquote() << "message:" << text;
        App().MessageBox(nullptr, text,
                         MB_OK |
                             (node->problem == unit::OpenProblem::Permission ? MB_ICONWARNING
                                                                             : MB_ICONINFORMATION));
    }
    return 0;
}

LRESULT CMainFrame::OnPresenceWatch(WPARAM start, LPARAM) {
    if (!m_pWatcher || m_destroyed) {
        return 0;
    }
    if (start != 0) {
        if (!m_pWatcher->IsRunning()) {
            g_bStopWatcher = false;
            m_pWatcher->Start(*this);
        }
    } else {
        m_pWatcher->Stop();
    }
    return 0;
}

LRESULT CMainFrame::OnEnablePanels(WPARAM, LPARAM enable) {
    if (m_dlg) {
        m_dlg->EnableAllPanels(enable != 0);
    }
    return 0;
}

LRESULT CMainFrame::OnChangeUsbMode(WPARAM mode, LPARAM lParam) {
    // Only a change to the other mode restarts the unit: a standard unit into narrow band, a
    // narrow-band unit into standard.
    if (m_dlg && tlx27n::unit::UsbModeChangeRestarts(g_nDeviceType,
                                                     static_cast<std::uint8_t>(LoByte(mode)))) {
        m_dlg->Post(WM_RESTART_DEVICE, mode, lParam);
    }
    return 0;
}

LRESULT CMainFrame::OnUpdateTrayStatus(WPARAM, LPARAM) {
    UpdateTrayStatus();
    return 0;
}
