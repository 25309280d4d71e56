// SPDX-License-Identifier: MIT
#pragma once
// CmccPanelOptSound, the Sound panel: the PC microphone level slider, the unit's attenuator
// choice and two status rows (audio in, audio out), each with a four-light quality meter and a
// format text such as "16kHz  1ch". It posts the user's changes to the main window and shows
// what the control window tells it.

#include "panels/CmccPanel.h"
#include "panels/LevelRow.h"
#include "platform/Messages.h"

class CxBitmapComboBoxButton;
class CxStaticLabel;

class CmccPanelOptSound : public CmccPanel {
    Q_OBJECT
public:
    explicit CmccPanelOptSound(QWidget* parent);
    ~CmccPanelOptSound() override;

    // The slider and the attenuator button; the status rows stay as they are.
    void EnableControls(bool enable) override;
    bool LayoutControls() override;

    // The PC microphone level shown on the slider, in percent; nothing is posted.
    void SetMicLevelPercent(int percent);
    // Shows the attenuator item at this position (0 "ON", 1 "OFF") without posting.
    void SelectAttenuatorPosition(unsigned position);
    // Shows the audio format codes of the two rows (1 to 6; any other code clears its row)
    // and repaints both rows together.
    void SetAudioStatus(int codeIn, int codeOut);

    CxBitmapComboBoxButton* AttenuatorButton() const { return m_attenuator; }
    CxSliderCtrl* LevelSlider() const { return m_level.Slider(); }

protected:
    bool OnInitDialog() override;

private:
    CxBitmapComboBoxButton* m_attenuator = nullptr; // children of the panel
    LevelRow m_level{WM_SET_MIC_LEVEL, 1};
};
