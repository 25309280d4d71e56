// SPDX-License-Identifier: MIT
#include "panels/CmccPanelOptSound.h"

#include "panels/PanelSupport.h"
#include "platform/Messages.h"
#include "unit/Notices.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

#include <algorithm>

namespace {

// Builds the panel from its dialog template and adds a level slider and an attenuator choice.
// Slider messages reach the panel and are handed to the level row, which posts them on to the main
// window; an attenuator choice is posted by the callback installed on its button. In the other
// direction, the setters write straight to the widgets. The controls exist only once OnInitDialog
// has run, so the code checks for null before it touches them, and they start disabled until
// EnableControls(true).
constexpr unsigned kTemplate = 123;
constexpr int kMicLevelCaptionId = 1032;
constexpr int kAttenuatorCaptionId = 1060;
constexpr int kAttenuatorId = 1063;
constexpr int kInMeterId = 1089;
constexpr int kOutMeterId = 1090;
constexpr int kInTextId = 1087;
constexpr int kOutTextId = 1088;
constexpr int kSliderLeft = 205;
constexpr int kAttenuatorLeft = 186;

namespace unit = tlx27n::unit;

// The meter a status row shows for an audio format: four lights, how many lit.
unsigned MeterOf(unit::AudioFormat format) {
    // The ids rise by sample rate first and by channel count second: 330 and 331 for 16 kHz mono
    // and stereo, 332 and 333 for 48 kHz. None leaves the switch and gets 329.
    switch (format) {
    case unit::AudioFormat::Mono48k:
        return 332;
    case unit::AudioFormat::Mono16k:
        return 330;
    case unit::AudioFormat::Stereo48k:
        return 333;
    case unit::AudioFormat::Stereo16k:
        return 331;
    case unit::AudioFormat::None:
        break;
    }
    return 329;
}

// Returns the top that puts the control's middle on the caption's, in the coordinates of their
// common parent. Each half is rounded down on its own: a caption at y 40, 15 high, and a control
// 24 high give 40 + 7 - 12 = 35.
int CentreOn(const QWidget& caption, const QWidget& control) {
    return caption.y() + caption.height() / 2 - control.height() / 2;
}

} // namespace

CmccPanelOptSound::CmccPanelOptSound(QWidget* parent) : CmccPanel(kTemplate, parent) {
    // The lambdas reach m_level when a message arrives, so they can be registered before the
    // slider exists.
    OnMessage(WM_SLIDER_POSITION,
              [this](WPARAM w, LPARAM l) { return m_level.OnSliderPosition(w, l); });
    OnMessage(WM_SLIDER_TRACK, [this](WPARAM w, LPARAM l) { return m_level.OnSliderTrack(w, l); });
}

CmccPanelOptSound::~CmccPanelOptSound() = default;

bool CmccPanelOptSound::OnInitDialog() {
    CmccPanel::OnInitDialog();
    // Must precede the lookups by id below and m_level.Create, which takes its two end icons from
    // these controls.
    panels::CreateTemplateControls(*this, kTemplate);
    for (const int id : {kInTextId, kOutTextId}) {
        if (auto* text = panels::Item<CxStaticLabel>(*this, id)) {
            text->SetWindowText(QStringLiteral("---"));
        }
    }
    m_attenuator = panels::Item<CxBitmapComboBoxButton>(*this, kAttenuatorId);
    if (m_attenuator != nullptr) {
        panels::InstallChoices(*m_attenuator, unit::SettingOf(unit::SettingId::Attenuator),
                               WM_SET_ATTENUATOR);
    }
    m_level.Create(*this);
    // Comes after the slider and the button are made, since their tops are worked out from their
    // heights.
    LayoutControls();
    EnableControls(false);
    return true;
}

void CmccPanelOptSound::EnableControls(bool enable) {
    m_level.SetEnabled(enable);
    if (m_attenuator != nullptr) {
        m_attenuator->setEnabled(enable);
    }
}

bool CmccPanelOptSound::LayoutControls() {
    // The captions have to be in place first, because the slider and the attenuator are centred on
    // them below. Place then sets the end icons beside the slider, which a later template move
    // could undo.
    panels::MoveToTemplatePositions(*this, kTemplate);
    const CxStaticLabel* micCaption = panels::Item<CxStaticLabel>(*this, kMicLevelCaptionId);
    if (const CxSliderCtrl* slider = m_level.Slider(); slider != nullptr && micCaption != nullptr) {
        m_level.Place(QPoint(kSliderLeft, CentreOn(*micCaption, *slider)));
    }
    const CxStaticLabel* attCaption = panels::Item<CxStaticLabel>(*this, kAttenuatorCaptionId);
    if (m_attenuator != nullptr && attCaption != nullptr) {
        m_attenuator->move(kAttenuatorLeft, CentreOn(*attCaption, *m_attenuator));
    }
    return true;
}

void CmccPanelOptSound::SetMicLevelPercent(int percent) {
    m_level.SetPercent(percent);
}

void CmccPanelOptSound::SelectAttenuatorPosition(unsigned position) {
    if (m_attenuator != nullptr) {
        m_attenuator->SelectByPosition(position);
        m_attenuator->update();
    }
}

void CmccPanelOptSound::SetAudioStatus(int codeIn, int codeOut) {
    const struct {
        int meterId;
        int textId;
        int code;
    } rows[] = {{kInMeterId, kInTextId, codeIn}, {kOutMeterId, kOutTextId, codeOut}};
    for (const auto& row : rows) {
        // The clamp comes before the narrowing to eight bits: 257 becomes 255, where a bare cast
        // would wrap it to 1 and show a valid format. Negative codes become 0.
        const unit::AudioFormat format =
            unit::AudioFormatOf(static_cast<std::uint8_t>(std::clamp(row.code, 0, 0xFF)));
        if (auto* meter = panels::Item<CxStaticLabel>(*this, row.meterId)) {
            meter->SetImage(MeterOf(format));
        }
        if (auto* text = panels::Item<CxStaticLabel>(*this, row.textId)) {
            text->SetWindowText(QString::fromLatin1(unit::AudioFormatText(format)));
        }
    }
    // One rectangle over both rows: from the audio-in meter's left and text's top to the
    // audio-in text's right and the audio-out text's bottom.
    const QWidget* inMeter = widgets::GetDlgItem(this, kInMeterId);
    const QWidget* inText = widgets::GetDlgItem(this, kInTextId);
    const QWidget* outText = widgets::GetDlgItem(this, kOutTextId);
    if (inMeter != nullptr && inText != nullptr && outText != nullptr) {
        // QRect takes both corner points as inside the rectangle, and right() and bottom() give
        // the last pixel inside, so they fit without adding 1.
        update(QRect(QPoint(inMeter->x(), inText->y()),
                     QPoint(inText->geometry().right(), outText->geometry().bottom())));
    }
}
