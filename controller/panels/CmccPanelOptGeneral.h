#pragma once
// CmccPanelOptGeneral, the General panel: the unit's function settings (fixed style,
// style-shift sound, shake action) and its USB audio configuration (bandwidth), each a choice
// button. A choice is posted to the main window as the unit's setting value; the control
// window shows the unit's reported settings by selecting items.

#include "window/CmccPanel.h"

class CxBitmapComboBoxButton;

class CmccPanelOptGeneral : public CmccPanel {
    Q_OBJECT
public:
    // The fixed-style items (string ids, also their values).
    static constexpr unsigned kStyleUnfixed = 422;
    static constexpr unsigned kStyleActive = 419;
    static constexpr unsigned kStyleRelax = 421;
    // The bandwidth items.
    static constexpr unsigned kBandStandard = 30029;
    static constexpr unsigned kBandNarrow = 30028;
    static constexpr unsigned kBandWide = 30038;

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

    CxBitmapComboBoxButton* FixedStyleButton() const { return m_pFixedStyle; }
    CxBitmapComboBoxButton* ShiftSoundButton() const { return m_pShiftSound; }
    CxBitmapComboBoxButton* ShakeButton() const { return m_pShake; }
    CxBitmapComboBoxButton* BandwidthButton() const { return m_pBandwidth; }

    // The fixed style in force when the style settings were suspended (a fixed-style item);
    // the control window sets it back to kStyleUnfixed when it reads the unit's settings anew.
    unsigned m_nHeldStyle = 0;

protected:
    bool OnInitDialog() override;

private:
    bool OnBandwidthChoice(unsigned value);
    void EnableBandwidth(bool enable);

    CxBitmapComboBoxButton* m_pFixedStyle = nullptr; // children of the panel
    CxBitmapComboBoxButton* m_pShiftSound = nullptr;
    CxBitmapComboBoxButton* m_pShake = nullptr;
    CxBitmapComboBoxButton* m_pBandwidth = nullptr;
};
