// SPDX-License-Identifier: MIT
#pragma once
// CmccPanelOptGeneral, the General panel: the unit's function settings (fixed style,
// style-shift sound, shake action) and its USB audio configuration (bandwidth), each a choice
// button. A choice is posted to the main window as the unit's setting value; the control
// window shows the unit's reported settings by selecting items.

#include "panels/CmccPanel.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"

class CxBitmapComboBoxButton;

class CmccPanelOptGeneral : public CmccPanel {
    Q_OBJECT
public:
    // The fixed-style items (string ids, also their values).
    static constexpr unsigned kStyleUnfixed =
        tlx27n::unit::kFixedStyleValues[tlx27n::unit::kFixedUnfixed].stringId;
    static constexpr unsigned kStyleActive =
        tlx27n::unit::kFixedStyleValues[tlx27n::unit::kFixedActive].stringId;
    static constexpr unsigned kStyleRelax =
        tlx27n::unit::kFixedStyleValues[tlx27n::unit::kFixedRelax].stringId;
    // The bandwidth items.
    static constexpr unsigned kBandStandard = tlx27n::unit::kUsbModeValues[0].stringId;
    static constexpr unsigned kBandNarrow = tlx27n::unit::kUsbModeValues[1].stringId;
    static constexpr unsigned kBandWide =
        tlx27n::unit::kDeviceTypes[TLX27N_TYPE_WIDE_BAND].stringId;

    explicit CmccPanelOptGeneral(QWidget* parent);
    ~CmccPanelOptGeneral() override;

    // The three function buttons follow `enable`; the bandwidth button too, except with a
    // wide-band unit (device type 3), where it stays disabled.
    void EnableControls(bool enable) override;
    bool LayoutControls() override;

    // Rebuilds the bandwidth menu (only "Wide band" when wideBand, else "Standard" and
    // "Narrow band") and shows the item at `position`.
    void FillBandwidthMenu(unsigned position, bool wideBand);
    // False while the unit is in its Skype mode: the fixed style is held and released on the
    // unit, and the fixed-style and bandwidth buttons are disabled. True restores the held
    // style on the unit and enables them again.
    void EnableStyleSettings(bool enable);

    CxBitmapComboBoxButton* FixedStyleButton() const { return m_fixedStyle; }
    CxBitmapComboBoxButton* ShiftSoundButton() const { return m_shiftSound; }
    CxBitmapComboBoxButton* ShakeButton() const { return m_shake; }
    CxBitmapComboBoxButton* BandwidthButton() const { return m_bandwidth; }

    // The fixed style in force when the style settings were suspended (a fixed-style item);
    // the control window sets it back to kStyleUnfixed when it reads the unit's settings anew.
    unsigned m_heldStyle = 0;

protected:
    bool OnInitDialog() override;

private:
    bool OnBandwidthChoice(unsigned value);
    void EnableBandwidth(bool enable);

    CxBitmapComboBoxButton* m_fixedStyle = nullptr; // children of the panel
    CxBitmapComboBoxButton* m_shiftSound = nullptr;
    CxBitmapComboBoxButton* m_shake = nullptr;
    CxBitmapComboBoxButton* m_bandwidth = nullptr;
};
