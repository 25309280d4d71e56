#include "panels/CmccPanelOptGeneral.h"

#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"
#include "widgets/CxBitmapComboBoxButton.h"

#include <optional>

namespace {

constexpr unsigned kTemplate = 124;
constexpr int kFixedStyleId = 1058;
constexpr int kShiftSoundId = 1000;
constexpr int kShakeId = 1001;
constexpr int kBandwidthId = 1003;

namespace unit = tlx27n::unit;

const unit::Setting& kFixedStyle = unit::SettingOf(unit::SettingId::FixedStyle);

// The unit's fixed-style value of a fixed-style item.
WPARAM StyleValue(unsigned item) {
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
    m_pFixedStyle = panels::Item<CxBitmapComboBoxButton>(*this, kFixedStyleId);
    m_pShake = panels::Item<CxBitmapComboBoxButton>(*this, kShakeId);
    m_pShiftSound = panels::Item<CxBitmapComboBoxButton>(*this, kShiftSoundId);
    m_pBandwidth = panels::Item<CxBitmapComboBoxButton>(*this, kBandwidthId);
    if (m_pFixedStyle != nullptr) {
        panels::InstallChoices(*m_pFixedStyle, kFixedStyle, WM_SET_FIXED_STYLE);
    }
    if (m_pShake != nullptr) {
        panels::InstallChoices(*m_pShake, unit::SettingOf(unit::SettingId::Shake),
                               WM_SET_SHAKE_FUNCTION);
    }
    if (m_pShiftSound != nullptr) {
        panels::InstallChoices(*m_pShiftSound, unit::SettingOf(unit::SettingId::ShiftSound),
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
    SetEnabled(m_pFixedStyle, enable);
    SetEnabled(m_pShake, enable);
    SetEnabled(m_pShiftSound, enable);
    EnableBandwidth(enable);
}

void CmccPanelOptGeneral::EnableBandwidth(bool enable) {
    SetEnabled(m_pBandwidth, enable && unit::UsbModeSelectable(g_nDeviceType));
}

void CmccPanelOptGeneral::FillBandwidthMenu(unsigned position, bool wideBand) {
    if (m_pBandwidth == nullptr) {
        return;
    }
    m_pBandwidth->ClearItems();
    if (wideBand) {
        m_pBandwidth->AddItem(kBandWide, kBandWide);
    } else {
        m_pBandwidth->AddItem(kBandStandard, kBandStandard);
        m_pBandwidth->AddItem(kBandNarrow, kBandNarrow);
    }
    m_pBandwidth->SelectByPosition(position);
    m_pBandwidth->update();
    m_pBandwidth->SetSelectionCallback([this](unsigned value) { return OnBandwidthChoice(value); });
}

bool CmccPanelOptGeneral::OnBandwidthChoice(unsigned value) {
    const std::optional<std::uint8_t> mode =
        unit::ValueOfItem(unit::SettingOf(unit::SettingId::UsbMode), value);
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
        m_nHeldStyle = m_pFixedStyle != nullptr ? m_pFixedStyle->m_nValue : kStyleUnfixed;
        if (m_nHeldStyle == kStyleActive || m_nHeldStyle == kStyleRelax) {
            panels::PostToMainWindow(WM_SET_FIXED_STYLE, StyleValue(kStyleUnfixed), 0);
        }
        SetEnabled(m_pFixedStyle, false);
        SetEnabled(m_pBandwidth, false);
        return;
    }
    if (m_nHeldStyle == kStyleActive || m_nHeldStyle == kStyleRelax) {
        panels::PostToMainWindow(WM_SET_FIXED_STYLE, StyleValue(m_nHeldStyle), 0);
    }
    m_nHeldStyle = kStyleUnfixed;
    SetEnabled(m_pFixedStyle, true);
    EnableBandwidth(true);
}
