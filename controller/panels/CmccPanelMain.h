// SPDX-License-Identifier: MIT
#pragma once
// CmccPanelMain, the Home panel: a picture of the unit in its current state, the mute
// indicators, four badges, the speaker level slider and the launch row (a choice of Skype or
// an application the user assigned, and a go button). It shows what the control window tells
// it and posts every user action to the main window.
//
// Display states (the panel's background): 1 Active style (305), 2 Active style lit (306),
// 3 invalid (307), 4 Relax style (260), 5 Relax style with microphone mute (309), 6 no unit
// (308, the slider hidden).

#include "panels/CmccPanel.h"
#include "panels/LevelRow.h"
#include "platform/Messages.h"

#include <QString>
#include <array>

class CxBitmapComboBoxButton;
class CxBitmapStringDrawButton;
class CxStaticLabel;

class CmccPanelMain : public CmccPanel {
    Q_OBJECT
public:
    // The launch menu's item values (also their string ids).
    static constexpr unsigned kLaunchSkype = LAUNCH_CHOICE_SKYPE;
    static constexpr unsigned kLaunchSelect = LAUNCH_CHOICE_SELECT;
    static constexpr unsigned kLaunchAssigned = LAUNCH_CHOICE_ASSIGNED;
    // Longest display name of an assigned application before it is cut.
    static constexpr int kMaxNameLength = 30;
    // An assigned path has at most this many characters.
    static constexpr int kMaxPathLength = 259;

    enum Indicator { INDICATOR_MIC = 1, INDICATOR_SPEAKER = 2 };

    explicit CmccPanelMain(QWidget* parent);
    ~CmccPanelMain() override; // saves the launch choice

    // Writes the launch choice to the profile ("AppLanchItems"; the "Select application" item
    // and unknown items as Skype). The panel's end does it too; the end of the desktop session
    // does it before.
    void SaveLaunchChoice() const;

    void EnableControls(bool enable) override;
    bool LayoutControls() override;

    // State 1 to 6: shows its picture and the slider (hidden for 6); false for any other.
    bool SetDisplayState(int state);
    // Each changes its element only when it is not already in the asked state; true when it
    // changed something.
    bool SetMuteIndicator(int which, bool on);
    bool SetSkypeBadge(bool on);
    bool SetRecMicBadge(bool on);
    bool SetStyleLockBadge(bool on);
    bool SetMonoLockBadge(bool on);
    // The PC speaker level shown on the slider, in percent; nothing is posted.
    void SetLevelPercent(int percent);
    // Rebuilds the launch menu from the profile and shows the item at m_nLaunchItem.
    void FillLaunchMenu(bool clearFirst);

    // The menu text of an assigned application: its file name without folder and extension,
    // cut to 30 characters followed by "..." when longer.
    static QString LaunchDisplayName(const QString& path);

    const QString& AssignedPath() const { return m_assignPath; }
    int DisplayState() const { return m_nDisplayState; }
    CxBitmapComboBoxButton* LaunchChoice() const { return m_launchChoice; }
    CxBitmapStringDrawButton* GoButton() const { return m_go; }
    CxSliderCtrl* LevelSlider() const { return m_level.Slider(); }
    // The indicators and badges, each a picture label (null when absent).
    enum Element {
        ELEMENT_SPEAKER_MUTE,
        ELEMENT_MIC_MUTE,
        ELEMENT_SKYPE,
        ELEMENT_REC_MIC,
        ELEMENT_STYLE_LOCK,
        ELEMENT_MONO_LOCK,
        ELEMENT_COUNT
    };
    CxStaticLabel* ElementLabel(Element element) const { return m_elements[element]; }

    // Menu position of the launch choice: 0 Skype, 2 the assigned application. The control
    // window sets it after a choice.
    int m_nLaunchItem = 0;

protected:
    bool OnInitDialog() override;

private:
    bool SetElement(Element element, bool on);
    void SwitchAllElementsOff();
    bool OnLaunchChoice(unsigned value);

    CxBitmapStringDrawButton* m_go = nullptr; // children of the panel, deleted with it
    CxBitmapComboBoxButton* m_launchChoice = nullptr;
    std::array<CxStaticLabel*, ELEMENT_COUNT> m_elements{};
    LevelRow m_level{WM_SET_SPEAKER_LEVEL, 0};
    QString m_assignPath;
    int m_nDisplayState = 1;
};
