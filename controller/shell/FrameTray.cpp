// The main frame's tray icon and menu, the start-at-login entry and the showing of the
// control window.

#include "platform/AppGlobals.h"
#include "platform/Autostart.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"
#include "window/Placement.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>

namespace {

constexpr WPARAM kTrayIconId = 1;
constexpr UINT TIMER_TRAY_CLICK = 1; // a left click that may become a double click
constexpr int kTipLength = 127;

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
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &CMainFrame::OnTrayActivated);
}

void CMainFrame::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        SetTimer(TIMER_TRAY_CLICK, std::chrono::milliseconds(QApplication::doubleClickInterval()));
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
    m_dlg->show();
    m_dlg->raise();
    m_dlg->activateWindow();
}

void CMainFrame::SetTrayIcon(const QIcon& icon, const QString& tip) {
    m_trayIcon.setIcon(icon);
    m_trayIcon.setToolTip(tip.left(kTipLength));
    if (!m_trayIcon.isVisible()) {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            qCWarning(lcTray) << "the desktop offers no system tray: the tray icon is not shown";
        }
        m_trayIcon.show();
    }
}

void CMainFrame::UpdateTrayStatus() {
    const int skypeStatus = m_dlg ? m_dlg->SkypeStatus() : -1;
    TrayState state = TRAY_SKYPE_NOT_DETECTED;
    if (g_nDeviceType == TLX27N_TYPE_NONE) {
        state = TRAY_NO_DEVICE;
    } else if (skypeStatus == 0) {
        state = TRAY_SKYPE_READY;
    } else if (skypeStatus == 2) {
        state = TRAY_SKYPE_REFUSED;
    }
    if (state == m_nTrayState) {
        return;
    }
    qCDebug(lcTray) << "tray state" << state;
    m_nTrayState = state;
    switch (state) {
    case TRAY_NO_DEVICE:
        SetTrayIcon(m_hIconNoDevice, res::String(30046));
        break;
    case TRAY_SKYPE_NOT_DETECTED:
        SetTrayIcon(m_hIconNoSkype, res::String(30047));
        break;
    case TRAY_SKYPE_REFUSED:
        SetTrayIcon(m_hIconNoSkype, res::String(30048));
        break;
    case TRAY_SKYPE_READY:
        SetTrayIcon(m_hIconReady, res::String(30049));
        break;
    }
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
