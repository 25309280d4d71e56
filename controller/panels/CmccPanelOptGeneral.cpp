#include "panels/CmccPanelOptGeneral.h"

#include "panels/PanelSupport.h"
#include "shell/AppGlobals.h"
#include "shell/Messages.h"
#include "widgets/CxBitmapComboBoxButton.h"

namespace {

constexpr unsigned kTemplate = 124;
constexpr int kFixedStyleId = 1058;
constexpr int kShiftSoundId = 1000;
constexpr int kShakeId = 1001;
constexpr int kBandwidthId = 1003;

constexpr WPARAM kStyleValueUnfixed = 0;
constexpr WPARAM kStyleValueActive = 0x13;
constexpr WPARAM kStyleValueRelax = 0x11;

constexpr panels::Choice kFixedStyleChoices[] = {
    {CmccPanelOptGeneral::kStyleUnfixed, kStyleValueUnfixed},
    {CmccPanelOptGeneral::kStyleActive, kStyleValueActive},
    {CmccPanelOptGeneral::kStyleRelax, kStyleValueRelax},
};
constexpr panels::Choice kShakeChoices[] = {{412, 1}, {411, 0x10}, {410, 0}};
// The unit's value is "sound off": ON posts 0, OFF posts 1.
constexpr panels::Choice kShiftSoundChoices[] = {{409, 0}, {408, 1}};

// Device types of the connected unit.
constexpr int kStandardUnit = 1;
constexpr int kNarrowBandUnit = 2;
constexpr int kWideBandUnit = 3;

// USB modes that a bandwidth change asks for.
constexpr WPARAM kModeStandard = 2;
constexpr WPARAM kModeNarrow = 3;

bool IsWideBandUnit() {
    return g_nDeviceType == kWideBandUnit;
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
        panels::InstallChoices(*m_pFixedStyle, kFixedStyleChoices, WM_SET_FIXED_STYLE);
    }
    if (m_pShake != nullptr) {
        panels::InstallChoices(*m_pShake, kShakeChoices, WM_SET_SHAKE_FUNCTION);
    }
    if (m_pShiftSound != nullptr) {
        panels::InstallChoices(*m_pShiftSound, kShiftSoundChoices, WM_SET_SHIFT_SOUND);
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
    SetEnabled(m_pBandwidth, enable && !IsWideBandUnit());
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
    WPARAM mode = 0;
    int unitOfThatMode = 0;
    if (value == kBandNarrow) {
        mode = kModeNarrow;
        unitOfThatMode = kNarrowBandUnit;
    } else if (value == kBandStandard) {
        mode = kModeStandard;
        unitOfThatMode = kStandardUnit;
    } else {
        return false;
    }
    if (g_nDeviceType == unitOfThatMode) {
        return true; // the unit presents this configuration already
    }
    // The unit restarts in its new configuration: the user confirms first. In the unit's
    // Skype mode the change is dropped.
    if (!panels::ConfirmRestart(this) || g_bSkypeMode) {
        return false;
    }
    panels::PostToMainWindow(WM_CHANGE_USB_MODE, mode, 0);
    return true;
}

void CmccPanelOptGeneral::EnableStyleSettings(bool enable) {
    if (!enable) {
        m_nHeldStyle = m_pFixedStyle != nullptr ? m_pFixedStyle->m_nValue : kStyleUnfixed;
        if (m_nHeldStyle == kStyleActive || m_nHeldStyle == kStyleRelax) {
            panels::PostToMainWindow(WM_SET_FIXED_STYLE, kStyleValueUnfixed, 0);
        }
        SetEnabled(m_pFixedStyle, false);
        SetEnabled(m_pBandwidth, false);
        return;
    }
    if (m_nHeldStyle == kStyleActive) {
        panels::PostToMainWindow(WM_SET_FIXED_STYLE, kStyleValueActive, 0);
    } else if (m_nHeldStyle == kStyleRelax) {
        panels::PostToMainWindow(WM_SET_FIXED_STYLE, kStyleValueRelax, 0);
    }
    m_nHeldStyle = kStyleUnfixed;
    SetEnabled(m_pFixedStyle, true);
    EnableBandwidth(true);
}
