// SPDX-License-Identifier: MIT
#include "panels/CmccPanelOptGeneral.h"

#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"
#include "widgets/CxBitmapComboBoxButton.h"

#include <optional>

namespace {

// The four menus of this panel change settings of the unit by posting messages to the main window.
// Three are filled and wired by InstallChoices; the bandwidth menu is handled here, since its
// items depend on the band and a change restarts the unit. EnableControls switches all four, while
// EnableStyleSettings suspends a fixed style and later restores it, with m_heldStyle carrying the
// style between the two calls.
constexpr unsigned kTemplate = 124;
constexpr int kFixedStyleId = 1058;
constexpr int kShiftSoundId = 1000;
constexpr int kShakeId = 1001;
constexpr int kBandwidthId = 1003;

namespace unit = tlx27n::unit;

const unit::Setting& kFixedStyle = unit::SettingOf(unit::SettingId::FixedStyle);

// The unit's fixed-style value of a fixed-style item.
WPARAM StyleValue(unsigned item) {
    // An item the setting does not know yields 0.
    return unit::ValueOfItem(kFixedStyle, item).value_or(0);
}

void SetEnabled(CxBitmapComboBoxButton* button, bool enable) {
    if (button != nullptr) {
        button->setEnabled(enable);
    }
}

} // namespace

CmccPanelOptGeneral::CmccPanelOptGeneral(QWidget* parent) : CmccPanel(kTemplate, parent) {}

CmccPanelOptGeneral::~CmccPanelOptGeneral() = default;

bool CmccPanelOptGeneral::OnInitDialog() {
    CmccPanel::OnInitDialog();
    panels::CreateTemplateControls(*this, kTemplate);
    m_fixedStyle = panels::Item<CxBitmapComboBoxButton>(*this, kFixedStyleId);
    m_shake = panels::Item<CxBitmapComboBoxButton>(*this, kShakeId);
    m_shiftSound = panels::Item<CxBitmapComboBoxButton>(*this, kShiftSoundId);
    m_bandwidth = panels::Item<CxBitmapComboBoxButton>(*this, kBandwidthId);
    if (m_fixedStyle != nullptr) {
        panels::InstallChoices(*m_fixedStyle, kFixedStyle, WM_SET_FIXED_STYLE);
    }
    if (m_shake != nullptr) {
        panels::InstallChoices(*m_shake, unit::SettingOf(unit::SettingId::Shake),
                               WM_SET_SHAKE_FUNCTION);
    }
    if (m_shiftSound != nullptr) {
        panels::InstallChoices(*m_shiftSound, unit::SettingOf(unit::SettingId::ShiftSound),
                               WM_SET_SHIFT_SOUND);
    }
    FillBandwidthMenu(0, false);
    LayoutControls();
    EnableControls(false);
    return true;
}

bool CmccPanelOptGeneral::LayoutControls() {
    panels::MoveToTemplatePositions(*this, kTemplate);
    return true;
}

void CmccPanelOptGeneral::EnableControls(bool enable) {
    SetEnabled(m_fixedStyle, enable);
    SetEnabled(m_shake, enable);
    SetEnabled(m_shiftSound, enable);
    EnableBandwidth(enable);
}

void CmccPanelOptGeneral::EnableBandwidth(bool enable) {
    // Enabling is only a request: with a device type that has no selectable USB mode the menu
    // stays disabled.
    SetEnabled(m_bandwidth, enable && unit::UsbModeSelectable(g_nDeviceType));
}

void CmccPanelOptGeneral::FillBandwidthMenu(unsigned position, bool wideBand) {
    if (m_bandwidth == nullptr) {
        return;
    }
    m_bandwidth->ClearItems();
    // The items depend on the band, so position 0 means wide in one case and standard in the
    // other.
    if (wideBand) {
        m_bandwidth->AddItem(kBandWide, kBandWide);
    } else {
        m_bandwidth->AddItem(kBandStandard, kBandStandard);
        m_bandwidth->AddItem(kBandNarrow, kBandNarrow);
    }
    m_bandwidth->SelectByPosition(position);
    m_bandwidth->update();
    m_bandwidth->SetSelectionCallback([this](unsigned value) { return OnBandwidthChoice(value); });
}

bool CmccPanelOptGeneral::OnBandwidthChoice(unsigned value) {
    const std::optional<std::uint8_t> mode =
        unit::ValueOfItem(unit::SettingOf(unit::SettingId::UsbMode), value);
    // No value means the item does not belong to the USB mode setting; the choice is refused.
    if (!mode) {
        return false;
    }
    if (g_nDeviceType == unit::TypeOfUsbMode(*mode)) {
        return true; // the unit presents this configuration already
    }
    // The unit restarts in its new configuration: the user confirms first. In the unit's
    // Skype mode the change is dropped.
    if (!panels::ConfirmRestart(this) || g_bSkypeMode) {
        return false;
    }
    panels::PostToMainWindow(WM_CHANGE_USB_MODE, *mode, 0);
    return true;
}

void CmccPanelOptGeneral::EnableStyleSettings(bool enable) {
    if (!enable) {
        // Remembers the style shown before releasing it. With Relax selected, this call posts the
        // unfixed value, and the later enabling call posts Relax again.
        m_heldStyle = m_fixedStyle != nullptr ? m_fixedStyle->m_nValue : kStyleUnfixed;
        if (m_heldStyle == kStyleActive || m_heldStyle == kStyleRelax) {
            panels::PostToMainWindow(WM_SET_FIXED_STYLE, StyleValue(kStyleUnfixed), 0);
        }
        SetEnabled(m_fixedStyle, false);
        SetEnabled(m_bandwidth, false);
        return;
    }
    if (m_heldStyle == kStyleActive || m_heldStyle == kStyleRelax) {
        panels::PostToMainWindow(WM_SET_FIXED_STYLE, StyleValue(m_heldStyle), 0);
    }
    // Cleared so that enabling a second time posts no style.
    m_heldStyle = kStyleUnfixed;
    SetEnabled(m_fixedStyle, true);
    // Goes through EnableBandwidth so that the device type is checked again.
    EnableBandwidth(true);
}
