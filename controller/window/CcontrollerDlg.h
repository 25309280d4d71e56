// SPDX-License-Identifier: MIT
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
// showing and hiding, the about box's hiding for modal prompts). The device side, the call
// bridge and the launcher are components that the window owns; the window is the view of each
// (DeviceView, CallView, LaunchView): they register their message and timer handlers here, and
// the device side shows the unit through the view's operations, which the window carries out on
// its tabs and panels (CcontrollerDlgView.cpp). The window passes the unit's hook key from the
// device side to the call bridge, and the call bridge's Skype to the launcher.
//
// Every key press aimed at the window or its panels is swallowed: the keyboard does not operate
// the control window.

#include "audio/CAudioMixer.h"
#include "calls/CallView.h"
#include "device/DeviceView.h"
#include "launcher/LaunchView.h"
#include "panels/CmccPanel.h"
#include "widgets/CxBitmapSwitchButton.h"
#include "widgets/CxDialog.h"
#include "window/AboutDlg.h"

#include <QIcon>
#include <QMenu>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class CallSession;
class DeviceSession;
class Launcher;
class CmccPanelMain;
class CmccPanelOptGeneral;
class CmccPanelOptSound;
class CmccPanelProduct;
class CxBitmapComboBoxButton;

// The system menu's About entry, as WM_SYSCOMMAND carries it (the low 4 bits are ignored).
inline constexpr WPARAM IDM_ABOUTBOX = 0x0010;

// The tab buttons' control ids, also the commands they post.
inline constexpr int IDC_TAB_HOME = 1005;
inline constexpr int IDC_TAB_GENERAL = 1006;
inline constexpr int IDC_TAB_SOUND = 1007;
inline constexpr int IDC_TAB_PRODUCT = 1008;

class CcontrollerDlg : public CxDialog, public DeviceView, public CallView, public LaunchView {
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
    CAboutDlg& AboutBox() { return m_aboutDlg; }

    // The tab button of a panel id, null for any other id.
    CxBitmapSelectSwitchButton* Tab(int panelId);
    void EnableTab(int panelId, bool enable);
    // Turns the tab on (which also posts its command, as a click does) or off.
    void CheckTab(int panelId, bool on);

    // The device side: the connection to the unit and everything the unit reports.
    DeviceSession& Device() { return *m_device; }
    // The call bridge: the call client, the unit's hook key and call indicator.
    CallSession& Calls() { return *m_calls; }
    // The go and help buttons: the assigned application, Skype and the user's manual.
    Launcher& Launch() { return *m_launcher; }
    // The last attachment status of the call client (-1 before any): the tray's Skype state.
    int SkypeStatus() const;
    // Whether the call client is the SIP softphone (the tray names it instead of Skype).
    bool SoftphoneChosen() const;

    // The components' views (CcontrollerDlgView.cpp). Handlers and timers: a handler of one of
    // the window's messages, and the handler of one of its timer ids (the component sets and
    // kills the timer itself with SetTimer and KillTimer).
    MsgWnd& Window() override { return *this; }
    void AddHandler(UINT message, Handler handler) override {
        OnMessage(message, std::move(handler));
    }
    void AddTimer(UINT id, std::function<void()> onTimer) override {
        m_timers[id] = std::move(onTimer);
    }
    CAudioMixer& Mixer() override { return m_mixer; }
    void ShowDisplayState(int state) override;
    void ShowElement(Element element, bool on) override;
    void ShowLevel(Level level, int percent) override;
    void ShowSetting(tlx27n::unit::SettingId setting, unsigned position) override;
    void OfferSetting(tlx27n::unit::SettingId setting, bool offered) override;
    void ShowUsbModeMenu(const tlx27n::unit::UsbModeMenu& menu) override;
    void SuspendStyleSettings(bool suspend) override;
    void ForgetHeldStyle() override;
    void ShowAudioStatus(int formatIn, int formatOut) override;
    void ShowFirmwareVersion(std::string_view version) override;
    void EnableRestartControls(bool enable) override;
    void AllowReset() override;
    void ShowFirmwareUpdateState() override;
    void EnablePanels(bool enable) override { EnableAllPanels(enable); }
    void EnableDeviceTabs(bool enable) override;
    void FocusGeneralTab() override;
    void Refresh() override { update(); }
    void SaveLaunchChoice() override;
    bool MicMuteWarningWanted() const override { return m_bShowMicMuteWarnMsg; }
    void ShowMicMuteWarning() override;
    void HookKeyPressed(bool lifted) override;
    QWidget* PromptOwner() override { return this; } // the call bridge's and the launcher's
    QString AssignedPath() const override;
    void ShowLaunchChoice(int item, bool refill) override;
    QString SkypePath() override;
    int LaunchSkype() override;
    // The main frame's presence changes: open the unit of the acknowledged type (false when
    // it cannot be opened), or close it.
    bool OpenDevice();
    void CloseDevice();

    // The about box to the front, shown (the about commands).
    void ShowAboutBox();

    // How the window shows itself. Beside a tray it is a dialog of the tray program, with only
    // a close button, and its context menu is its own (About). Where the desktop has no tray it
    // is the program's only face: an ordinary window that the task switcher lists, with a
    // minimize button, whose context menu is `desktopMenu` (the tray menu, owned by the
    // caller). A shown window stays shown, where it was.
    void ShowAsOrdinaryWindow(bool ordinary, QMenu* desktopMenu);
    bool IsOrdinaryWindow() const { return m_desktopMenu != nullptr; }

    // Window-level state; the frame and the components read these.
    bool m_bShowMicMuteWarnMsg = true; // the microphone-mute warning is wanted
    QString m_strFirmwareUrl;          // firmware download address
    bool m_bUpdatingFirmware = false;  // the firmware update dialog is open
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
    // The licence agreement, then the firmware update dialog (CcontrollerDlgFirmware.cpp).
    LRESULT OnStartFirmwareUpdate(WPARAM, LPARAM);
    void CloseOwnedWindows();
    void ShowTabEnabled(CxBitmapSelectSwitchButton* tab);
    void OpenSoundSettings();

    // The panels, null while they are not made.
    CmccPanelMain* Home() const;
    CmccPanelOptSound* Sound() const;
    CmccPanelOptGeneral* General() const;
    CmccPanelProduct* Product() const;
    // The choice button of a setting, null when there is none.
    CxBitmapComboBoxButton* SettingButton(tlx27n::unit::SettingId setting) const;

    CAudioMixer m_mixer;
    QIcon m_hIcon;
    CmccPanelMgr m_panels;
    CxBitmapSelectSwitchButton* m_tabHome = nullptr; // the tabs are child widgets of the window
    CxBitmapSelectSwitchButton* m_tabSound = nullptr;
    CxBitmapSelectSwitchButton* m_tabGeneral = nullptr;
    CxBitmapSelectSwitchButton* m_tabProduct = nullptr;
    CAboutDlg m_aboutDlg;
    QMenu m_sysMenu;                    // the window's own menu: the About entry
    QMenu* m_desktopMenu = nullptr;     // the tray menu, where the desktop has no tray
    bool m_firmwareDialogsOpen = false; // the licence or the firmware update dialog shows
    std::map<UINT, std::function<void()>> m_timers;
    std::unique_ptr<DeviceSession> m_device; // made after the panels
    std::unique_ptr<CallSession> m_calls;    // made after the device side, ended before it
    std::unique_ptr<Launcher> m_launcher;    // made last, ended first
};
