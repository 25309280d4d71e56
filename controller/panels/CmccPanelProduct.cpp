// SPDX-License-Identifier: MIT
#include "panels/CmccPanelProduct.h"

#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "widgets/CxBitmapStringDrawButton.h"
#include "widgets/CxStaticLabel.h"

namespace {

// Builds the panel from its template, gives the buttons their faces and turns clicks into messages
// posted to the main window. Update and manual requests are posted at once, while a reset goes
// through OnReset, which may ask first and then raises m_resetPending to swallow further clicks.
// EnableControls and ShowFirmwareUpdateState both set the update and reset buttons, so the later
// call wins.
constexpr unsigned kTemplate = 125;
constexpr int kFirmwareUpdateId = 1035;
constexpr int kResetId = 1034;
constexpr int kHelpId = 1033;
constexpr int kFirmwareLineId = 1041;
constexpr int kControllerLineId = 1040;
constexpr unsigned kFirmwareLineFormat = 430;
constexpr unsigned kControllerLineFormat = 429;
// A version text that the line takes: at most this many characters.
constexpr qsizetype kMaxVersionLength = 7;

// Picture ids in the order LoadBitmaps takes them. The table below repeats the normal face for
// focus, so focus does not change a button's look.
struct ButtonFaces {
    int id;
    unsigned normal, pressed, focus, disabled;
};

// The faces carry the buttons' words: Confirm, Execute, View.
constexpr ButtonFaces kButtons[] = {
    {kFirmwareUpdateId, 216, 217, 216, 215},
    {kResetId, 213, 214, 213, 212},
    {kHelpId, 203, 204, 203, 202},
};

// Item also checks the class, so a missing control or one of another class is skipped silently.
void SetLineText(QWidget& panel, int id, const QString& text) {
    if (auto* line = panels::Item<CxStaticLabel>(panel, id)) {
        line->SetWindowText(text);
    }
}

} // namespace

CmccPanelProduct::CmccPanelProduct(QWidget* parent) : CmccPanel(kTemplate, parent) {
    OnCommand(kFirmwareUpdateId, [] { panels::PostToMainWindow(WM_START_FIRMWARE_UPDATE); });
    OnCommand(kResetId, [this] { OnReset(); });
    OnCommand(kHelpId, [] { panels::PostToMainWindow(WM_OPEN_MANUAL); });
}

CmccPanelProduct::~CmccPanelProduct() = default;

bool CmccPanelProduct::OnInitDialog() {
    CmccPanel::OnInitDialog();
    panels::CreateTemplateControls(*this, kTemplate);
    // The dashes stand until SetFirmwareVersion accepts a text.
    SetLineText(*this, kFirmwareLineId,
                panels::FormatString(kFirmwareLineFormat, QStringLiteral("---")));
    SetLineText(
        *this, kControllerLineId,
        panels::FormatString(kControllerLineFormat, QString::fromLatin1(kControllerVersion)));
    for (const ButtonFaces& faces : kButtons) {
        if (auto* button = panels::Item<CxBitmapStringDrawButton>(*this, faces.id)) {
            button->LoadBitmaps(faces.normal, faces.pressed, faces.focus, faces.disabled);
            // Needs the faces loaded above, as template creation leaves these buttons without any.
            button->SizeToContent();
        }
    }
    LayoutControls();
    EnableControls(false);
    return true;
}

bool CmccPanelProduct::LayoutControls() {
    panels::MoveToTemplatePositions(*this, kTemplate);
    return true;
}

void CmccPanelProduct::EnableControls(bool enable) {
    // The device type is read at the time of the call, so a change of type shows only after the
    // next EnableControls.
    const bool deviceButtons = enable && g_nDeviceType != TLX27N_TYPE_WIDE_BAND;
    for (const int id : {kFirmwareUpdateId, kResetId}) {
        if (QWidget* button = widgets::GetDlgItem(this, id)) {
            button->setEnabled(deviceButtons);
        }
    }
}

// Unlike EnableControls, this does not look at the device type.
void CmccPanelProduct::ShowFirmwareUpdateState() {
    for (const auto& [id, enable] :
         {std::pair{kFirmwareUpdateId, true}, {kResetId, false}, {kHelpId, true}}) {
        if (QWidget* button = widgets::GetDlgItem(this, id)) {
            button->setEnabled(enable);
        }
    }
}

int CmccPanelProduct::SetFirmwareVersion(std::string_view version) {
    // The size test guards the read of version[1]; a lone "0" passes it and becomes an empty text.
    // Only one zero goes, so "001.08" leaves "01.08".
    if (!version.empty() && version[0] == '0' && (version.size() < 2 || version[1] != '.')) {
        version.remove_prefix(1);
    }
    const QString text =
        QString::fromLocal8Bit(version.data(), static_cast<qsizetype>(version.size()));
    // Counted after the zero is dropped: "01.08.12" has eight characters but is accepted as
    // "1.08.12", which has seven.
    if (text.size() > kMaxVersionLength) {
        return -1;
    }
    SetLineText(*this, kFirmwareLineId, panels::FormatString(kFirmwareLineFormat, text));
    // Paints at once, where update() would wait for the event loop.
    repaint();
    return 0;
}

void CmccPanelProduct::OnReset() {
    if (m_resetPending) {
        return; // the unit is resetting already: nothing to ask, nothing to post
    }
    // A narrow-band unit restarts after its reset: the user confirms first, and in the unit's
    // Skype mode the reset is dropped.
    bool restarts = false;
    if (g_nDeviceType == TLX27N_TYPE_NARROW_BAND) {
        // Skype mode is read after the prompt returns, so a change while it was open counts.
        // Either refusal leaves m_resetPending false, and the next click asks again.
        if (!panels::ConfirmRestart(this) || g_bSkypeMode) {
            return;
        }
        restarts = true;
    }
    m_resetPending = true;
    // The last argument tells the main window whether the unit restarts: 1 for a narrow-band unit,
    // 0 for the others.
    panels::PostToMainWindow(WM_RESET_DEVICE, 0, restarts ? 1 : 0);
}
