#pragma once
// CcontrollerDlg: the control window, the controller's visible face and working centre. A
// fixed-size window with four tab buttons along its top (Home, Sound, General, Product) and one
// of the four panels below them. The main frame creates it hidden and shows it on request; it
// lives as long as the frame.
//
// Construction is the window's creation: the tabs, the about box and the panels are made and
// laid out there, the profile is read and the Home panel is selected; the window stays hidden.
//
// The window handles its own messages (tab commands, the about and sound-settings commands,
// showing and hiding, the about box's hiding for modal prompts). The device side is a component
// that the window owns; it registers its message and timer handlers here (AddHandler, AddTimer)
// and drives the display through Panels(), ShowPanel, EnableAllPanels and the tab operations.
//
// Every key press aimed at the window or its panels is swallowed: the keyboard does not operate
// the control window.

#include "audio/CAudioMixer.h"
#include "panels/AboutDlg.h"
#include "widgets/CxBitmapSwitchButton.h"
#include "widgets/CxDialog.h"
#include "window/CmccPanel.h"

#include <QIcon>
#include <QMenu>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class CDeviceSession;

// The firmware download address used until the user sets another (profile value "URL").
inline constexpr const char* kDefaultFirmwareUrl =
    "https://www.morvane.com/support/tlx-27n/firmware/TLX-27N.bin";

// The system menu's About entry, as WM_SYSCOMMAND carries it (the low 4 bits are ignored).
inline constexpr WPARAM IDM_ABOUTBOX = 0x0010;

class CcontrollerDlg : public CxDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 120;

    // owner: the main frame; the control window is a top-level window of its own.
    explicit CcontrollerDlg(QWidget* owner);
    ~CcontrollerDlg() override;

    // Selects a tab: its button on, the others off, and its panel shown in place of the one
    // shown before. The tab of the panel already shown changes nothing else.
    void ShowPanel(int id);
    // EnableControls on the panels Home, Sound, General and Product, in this order.
    void EnableAllPanels(bool enable);

    CmccPanelMgr& Panels() { return m_panels; }
    CAudioMixer& Mixer() { return m_mixer; }
    CAboutDlg& AboutBox() { return m_aboutDlg; }

    // The tab button of a panel id, null for any other id.
    CxBitmapSelectSwitchButton* Tab(int panelId);
    void EnableTab(int panelId, bool enable);
    // Turns the tab on (which also posts its command, as a click does) or off.
    void CheckTab(int panelId, bool on);

    // For the components the window owns: a handler of one of the window's messages, and the
    // handler of one of its timer ids (the component sets and kills the timer itself with
    // SetTimer and KillTimer).
    void AddHandler(UINT message, Handler handler) { OnMessage(message, std::move(handler)); }
    void AddTimer(UINT id, std::function<void()> onTimer) { m_timers[id] = std::move(onTimer); }

    // The device side: the connection to the unit and everything the unit reports.
    CDeviceSession& Device() { return *m_device; }
    // The main frame's presence changes: open the unit of the acknowledged type (false when
    // it cannot be opened), or close it.
    bool OpenDevice();
    void CloseDevice();

    // The about box to the front, shown (the about commands).
    void ShowAboutBox();

    // Window-level state; the frame and the components read these.
    bool m_bShowMicMuteWarnMsg = true; // the microphone-mute warning is wanted
    QString m_strFirmwareUrl;          // firmware download address
    bool m_bUpdatingFirmware = false;  // the firmware update dialog is open
    int m_nSkypeStatus = -1;           // the last Skype attachment status, -1 before any
    int m_nWindowWidth = 0;            // the fixed size (client area), 0 until it is known
    int m_nWindowHeight = 0;

protected:
    void OnTimer(UINT id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnInitDialog();
    void CreateTabs();
    bool CreatePanelsBelowTabs();
    void RegisterHandlers();

    LRESULT OnSysCommand(WPARAM command, LPARAM);
    LRESULT OnToggleControlWindow(WPARAM, LPARAM);
    void CloseOwnedWindows();
    void ShowTabEnabled(CxBitmapSelectSwitchButton* tab);
    void OpenSoundSettings();

    CAudioMixer m_mixer;
    QIcon m_hIcon;
    CmccPanelMgr m_panels;
    CxBitmapSelectSwitchButton* m_tabHome = nullptr; // the tabs are child widgets of the window
    CxBitmapSelectSwitchButton* m_tabSound = nullptr;
    CxBitmapSelectSwitchButton* m_tabGeneral = nullptr;
    CxBitmapSelectSwitchButton* m_tabProduct = nullptr;
    CAboutDlg m_aboutDlg;
    QMenu m_sysMenu; // the window's own menu: the About entry
    std::map<UINT, std::function<void()>> m_timers;
    std::unique_ptr<CDeviceSession> m_device; // made last, ended first
};
