// SPDX-License-Identifier: MIT
#pragma once
// CMainFrame: the controller's main window, hidden for its whole life (title "TLX27NCTRLWND").
// It owns the tray icon with its menu, the control window and the presence watcher, and it is
// the window that panels and workers post to: it handles a few messages itself and relays the
// others unchanged to the control window. Its end (Destroy) ends the program.
//
// The tray icon appears with the first tray state, that is with the first presence report of
// the watcher. Where the desktop has no tray (at the start, or when it goes away later) the
// program stays reachable through its control window: an ordinary window that opens at the
// first presence report (or at once, when the tray goes later), whose context menu is the tray
// menu, and that a second start of the program shows again (AnswerSecondStart).

#include "platform/Application.h"
#include "unit/Access.h"

#include <QByteArray>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

class CcontrollerDlg;
class PresenceWatcher;
class QAction;
namespace platform {
class TrayHost;
}

class CMainFrame : public QWidget, public platform::MainFrameBase {
    Q_OBJECT
public:
    // The tray states, from the device presence and the call client's attachment status (with
    // the softphone chosen, its two states stand for Skype's three).
    enum TrayState {
        TRAY_NO_DEVICE = 1,
        TRAY_SKYPE_NOT_DETECTED = 2,
        TRAY_SKYPE_REFUSED = 3,
        TRAY_SKYPE_READY = 4,
        TRAY_SOFTPHONE_NOT_CONNECTED = 5,
        TRAY_SOFTPHONE_READY = 6,
    };

    CMainFrame();
    ~CMainFrame() override;

    // Loads the menu and icons, creates the control window, starts the presence watcher.
    void Create();
    // Ends the frame: the control window goes, the watcher stops, the tray icon is removed,
    // and the event loop ends. Nothing happens the second time.
    void Destroy();

    // The tray icon's clicks, as the desktop reports them: a click opens the menu, a double
    // click the control window (WM_TRAY_NOTIFY). A left click waits for the double-click time,
    // since an open menu would take the second click of a double click.
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);

    void ShowControlWindow();

    // The desktop's tray as the frame follows it; Create() watches the desktop's own. Taking
    // another applies its answer at once.
    void SetTrayHost(std::unique_ptr<platform::TrayHost> host);
    bool TrayAvailable() const;

    // A second start of the program asks "show" (it was started with --show) or "start".
    // The control window is shown ("shown") for "show", or for any start where the desktop
    // has no tray; beside a tray a plain start leaves everything as it is ("running").
    QByteArray AnswerSecondStart(const QByteArray& question);
    void SetTrayIcon(const QIcon& icon, const QString& tip);
    void UpdateTrayStatus();
    // As the menu opens: the enabling of its items, and the start-up tick from the entry.
    void UpdateMenuItems();

    bool IsRunAtStartup() const;
    bool SetRunAtStartup();
    bool ClearRunAtStartup();

    CcontrollerDlg* ControlWindow() const { return m_dlg.get(); }
    QMenu& TrayMenu() { return m_menu; }
    QAction* MenuItem(UINT commandId) const; // null for separators and unknown ids
    const QSystemTrayIcon& TrayIcon() const { return m_trayIcon; }
    bool IsWatcherRunning() const;
    bool IsDestroyed() const { return m_destroyed; }

    int m_nTrayState = 0; // the tray state last shown, 0 before the first
    // Why a unit that the library does not find cannot be used (WM_DEVICE_ACCESS).
    tlx27n::unit::OpenProblem m_accessProblem = tlx27n::unit::OpenProblem::None;

protected:
    void OnTimer(UINT id) override;
    // View while the control window is hidden; About and Exit while no modal prompt shows; the
    // others always. The menu shows it, and a command chosen from a menu opened earlier is
    // checked again when it arrives.
    bool IsCommandEnabled(UINT commandId) const override;

private:
    void ApplyDesktopMode(bool changed);
    void LoadTrayMenu();
    void LoadTrayIcons();
    void ShowTrayMenu();
    void ShowTrayIcon();
    void ToggleRunAtStartup();

    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    LRESULT OnDevicePresence(WPARAM type, LPARAM);
    LRESULT OnDeviceAccess(WPARAM problem, LPARAM productId);
    LRESULT OnPresenceWatch(WPARAM start, LPARAM);
    LRESULT OnEnablePanels(WPARAM, LPARAM enable);
    LRESULT OnChangeUsbMode(WPARAM mode, LPARAM lParam);
    LRESULT OnUpdateTrayStatus(WPARAM, LPARAM);

    std::unique_ptr<CcontrollerDlg> m_dlg;
    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<PresenceWatcher> m_pWatcher;
    std::unique_ptr<platform::TrayHost> m_trayHost;
    bool m_reported = false; // the first presence report has come
    QMenu m_menu;
    QIcon m_hIconReady;
    QIcon m_hIconNoDevice;
    QIcon m_hIconNoSkype;
    bool m_destroyed = false;
};
