#pragma once
// CMainFrame: the controller's main window, hidden for its whole life (title "TLX27NCTRLWND").
// It owns the tray icon with its menu, the control window and the presence watcher, and it is
// the window that panels and workers post to: it handles a few messages itself and relays the
// others unchanged to the control window. Its end (Destroy) ends the program.
//
// The tray icon appears with the first tray state, that is with the first presence report of
// the watcher. Where the desktop has no tray the frame works all the same, without an icon.

#include "platform/Application.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

class CcontrollerDlg;
class PresenceWatcher;
class QAction;

class CMainFrame : public QWidget, public platform::MainFrameBase {
    Q_OBJECT
public:
    // The tray states, from the device presence and the Skype attachment status.
    enum TrayState {
        TRAY_NO_DEVICE = 1,
        TRAY_SKYPE_NOT_DETECTED = 2,
        TRAY_SKYPE_REFUSED = 3,
        TRAY_SKYPE_READY = 4,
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

protected:
    void OnTimer(UINT id) override;
    // View while the control window is hidden; About and Exit while no modal prompt shows; the
    // others always. The menu shows it, and a command chosen from a menu opened earlier is
    // checked again when it arrives.
    bool IsCommandEnabled(UINT commandId) const override;

private:
    void LoadTrayMenu();
    void LoadTrayIcons();
    void ShowTrayMenu();
    void ToggleRunAtStartup();

    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    LRESULT OnDevicePresence(WPARAM type, LPARAM);
    LRESULT OnPresenceWatch(WPARAM start, LPARAM);
    LRESULT OnEnablePanels(WPARAM, LPARAM enable);
    LRESULT OnChangeUsbMode(WPARAM mode, LPARAM lParam);
    LRESULT OnUpdateTrayStatus(WPARAM, LPARAM);

    std::unique_ptr<CcontrollerDlg> m_dlg;
    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<PresenceWatcher> m_pWatcher;
    QMenu m_menu;
    QIcon m_hIconReady;
    QIcon m_hIconNoDevice;
    QIcon m_hIconNoSkype;
    bool m_destroyed = false;
};
