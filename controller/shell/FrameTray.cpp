// SPDX-License-Identifier: MIT
// The main frame's tray icon and menu, the desktop with or without a tray, second starts, the
// start-at-login entry and the showing of the control window.

#include "platform/AppGlobals.h"
#include "platform/Autostart.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/TrayHost.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "shell/AccessAdvice.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"
#include "window/Placement.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

constexpr WPARAM kTrayIconId = 1;
constexpr UINT TIMER_TRAY_CLICK = 1; // a left click that may become a double click
constexpr int kTipLength = 127;

// Wayland has no XEmbed trays, only StatusNotifierItem hosts, which show the icon's menu
// themselves; and it gives no pointer position to open a menu at outside the program's own
// windows.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The tray state from the unit's presence and the call client's attachment status (0 attached,
// 2 refused, else not reached; -1 without a control window). The softphone never refuses.
CMainFrame::TrayState TrayStateOf(bool unitPresent, int callClientStatus, bool softphone) {
    if (!unitPresent) {
        return CMainFrame::TRAY_NO_DEVICE;
    }
    if (softphone) {
        return callClientStatus == 0 ? CMainFrame::TRAY_SOFTPHONE_READY
                                     : CMainFrame::TRAY_SOFTPHONE_NOT_CONNECTED;
    }
    switch (callClientStatus) {
    case 0:
        return CMainFrame::TRAY_SKYPE_READY;
    case 2:
        return CMainFrame::TRAY_SKYPE_REFUSED;
    default:
        return CMainFrame::TRAY_SKYPE_NOT_DETECTED;
    }
}

} // namespace

void CMainFrame::LoadTrayMenu() {
    for (const res::layout::MenuItem& item : res::layout::kTrayMenu) {
        if (item.command == 0) {
            m_menu.addSeparator();
            continue;
        }
        QAction* action = m_menu.addAction(res::Translate(item.text));
        action->setData(item.command);
        action->setCheckable(item.command == ID_RUN_AT_STARTUP);
        const UINT command = item.command;
        connect(action, &QAction::triggered, this,
                [this, command] { Post(WM_COMMAND, command, 0); });
    }
    connect(&m_menu, &QMenu::aboutToShow, this, [this] { UpdateMenuItems(); });
}

void CMainFrame::LoadTrayIcons() {
    // The 16-colour ready icon stands in on systems older than version 5.1.
    const CcontrollerApp& app = App();
    const bool atLeast51 = app.m_dwOsMajor > 5 || (app.m_dwOsMajor == 5 && app.m_dwOsMinor >= 1);
    m_hIconReady = res::Icon(atLeast51 ? 116 : 113);
    m_hIconNoDevice = res::Icon(114);
    m_hIconNoSkype = res::Icon(115);
    // Hosts of StatusNotifierItems show the icon's menu themselves and send no double clicks.
    m_trayIcon.setContextMenu(&m_menu);
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &CMainFrame::OnTrayActivated);
}

void CMainFrame::SetTrayHost(std::unique_ptr<platform::TrayHost> host) {
    m_trayHost = std::move(host);
    connect(m_trayHost.get(), &platform::TrayHost::AvailabilityChanged, this,
            [this] { ApplyDesktopMode(true); });
    ApplyDesktopMode(false);
}

bool CMainFrame::TrayAvailable() const {
    return m_trayHost && m_trayHost->Available();
}

void CMainFrame::ApplyDesktopMode(bool changed) {
    const bool tray = TrayAvailable();
    if (m_dlg) {
        m_dlg->ShowAsOrdinaryWindow(!tray, &m_menu);
    }
    if (tray) {
        qCInfo(lcTray) << (changed ? "a system tray appeared:"
                                   : "the desktop offers a system tray:")
                       << "the program shows itself there";
        ShowTrayIcon();
        return;
    }
    qCWarning(lcTray) << (changed ? "the system tray went away:"
                                  : "the desktop offers no system tray:")
                      << "the control window is an ordinary window that opens at the first "
                         "presence report, and a second start shows it";
    if (changed && m_reported) {
        ShowControlWindow(); // else the program could not be reached any more
    }
}

QByteArray CMainFrame::AnswerSecondStart(const QByteArray& question) {
    if (question != "show" && question != "start") {
        qCWarning(lcTray) << "a second start asked" << question << "which has no answer";
        return "unknown";
    }
    if (m_destroyed) {
        return "running"; // ending
    }
    if (question == "show" || !TrayAvailable()) {
        qCInfo(lcTray) << "a second start shows the control window";
        ShowControlWindow();
        return "shown";
    }
    return "running";
}

void CMainFrame::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (!OnWayland()) {
            SetTimer(TIMER_TRAY_CLICK,
                     std::chrono::milliseconds(QApplication::doubleClickInterval()));
        } else {
            Post(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK); // what a double click does
        }
        break;
    case QSystemTrayIcon::DoubleClick:
        KillTimer(TIMER_TRAY_CLICK);
        Post(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
        break;
    case QSystemTrayIcon::Context:
        Post(WM_TRAY_NOTIFY, kTrayIconId, WM_RBUTTONDOWN);
        break;
    case QSystemTrayIcon::MiddleClick:
        Post(WM_TRAY_NOTIFY, kTrayIconId, WM_MBUTTONDOWN);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void CMainFrame::OnTimer(UINT id) {
    if (KillTimer(id) && id == TIMER_TRAY_CLICK) {
        Post(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDOWN);
    }
}

QAction* CMainFrame::MenuItem(UINT commandId) const {
    for (QAction* action : m_menu.actions()) {
        if (!action->isSeparator() && action->data().toUInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

bool CMainFrame::IsCommandEnabled(UINT commandId) const {
    switch (commandId) {
    case ID_VIEW_CONTROLLER:
        return m_dlg && !m_dlg->isVisible();
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
        return !App().m_bModalPrompt;
    default:
        return true;
    }
}

void CMainFrame::UpdateMenuItems() {
    for (QAction* action : m_menu.actions()) {
        if (!action->isSeparator()) {
            action->setEnabled(IsCommandEnabled(action->data().toUInt()));
        }
    }
    // The entry may have been made, deleted or switched off by the desktop meanwhile; the tick
    // shows what the item will change.
    if (QAction* startup = MenuItem(ID_RUN_AT_STARTUP)) {
        startup->setChecked(IsRunAtStartup());
    }
}

LRESULT CMainFrame::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != kTrayIconId) {
        return 0;
    }
    if (mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    } else if (mouseMessage == WM_LBUTTONDBLCLK) {
        ShowControlWindow();
    }
    return 0;
}

void CMainFrame::ShowTrayMenu() {
    // A right click on the icon opens the icon's menu through the tray already.
    if (m_menu.isVisible()) {
        return;
    }
    // The menu's bottom right corner at the pointer, as menus above a panel open.
    const QSize size = m_menu.sizeHint();
    m_menu.popup(QCursor::pos() - QPoint(size.width(), size.height()));
}

void CMainFrame::ShowControlWindow() {
    if (!m_dlg) {
        return;
    }
    if (m_bFirstShow) {
        if (m_dlg->m_nWindowWidth > 0 && m_dlg->m_nWindowHeight > 0) {
            m_dlg->resize(m_dlg->m_nWindowWidth, m_dlg->m_nWindowHeight);
        } else {
            m_dlg->adjustSize(); // the size it will show with
        }
        window::CentreOnPrimaryScreen(m_dlg.get(), true);
        m_bFirstShow = false;
    }
    m_dlg->setWindowState(m_dlg->windowState() & ~Qt::WindowMinimized);
    m_dlg->show();
    m_dlg->raise();
    m_dlg->activateWindow();
}

void CMainFrame::ShowTrayIcon() {
    // Shown also without a tray, so that it appears when one does (on X the toolkit follows
    // the tray managers). On Wayland only a StatusNotifierItem host present at the start can
    // show it.
    if (!m_trayIcon.isVisible() && m_nTrayState != 0 && (TrayAvailable() || !OnWayland())) {
        m_trayIcon.show();
    }
}

void CMainFrame::SetTrayIcon(const QIcon& icon, const QString& tip) {
    m_trayIcon.setIcon(icon);
    m_trayIcon.setToolTip(tip.left(kTipLength));
    ShowTrayIcon();
}

void CMainFrame::UpdateTrayStatus() {
    const TrayState state =
        TrayStateOf(g_nDeviceType != TLX27N_TYPE_NONE, m_dlg ? m_dlg->SkypeStatus() : -1,
                    m_dlg && m_dlg->SoftphoneChosen());
    const struct {
        const QIcon& icon;
        unsigned tip;
    } shown[] = {{m_hIconNoDevice, 30046}, {m_hIconNoSkype, 30047}, {m_hIconNoSkype, 30048},
                 {m_hIconReady, 30049},    {m_hIconNoSkype, 30050}, {m_hIconReady, 30051}};
    const auto& chosen = shown[state - TRAY_NO_DEVICE];
    // Without a unit to open, the tip says why when a unit is there but cannot be used.
    QString tip = state == TRAY_NO_DEVICE ? shell::AccessTip(m_accessProblem) : QString();
    if (tip.isEmpty()) {
        tip = res::String(chosen.tip);
    }
    if (state == m_nTrayState && tip.left(kTipLength) == m_trayIcon.toolTip()) {
        return;
    }
    qCDebug(lcTray) << "tray state" << state;
    qCInfo(lcTray).noquote() << "tray tip:" << tip;
    m_nTrayState = state;
    SetTrayIcon(chosen.icon, tip);
}

bool CMainFrame::IsRunAtStartup() const {
    return platform::autostart::IsEnabled();
}

bool CMainFrame::SetRunAtStartup() {
    return platform::autostart::Write(QCoreApplication::applicationFilePath());
}

bool CMainFrame::ClearRunAtStartup() {
    return platform::autostart::Remove();
}

void CMainFrame::ToggleRunAtStartup() {
    const bool wasSet = IsRunAtStartup();
    const bool changed = wasSet ? ClearRunAtStartup() : SetRunAtStartup();
    // The check mark follows the entry; a failed change leaves both as they were.
    if (QAction* startup = MenuItem(ID_RUN_AT_STARTUP)) {
        startup->setChecked(changed ? !wasSet : wasSet);
    }
}
