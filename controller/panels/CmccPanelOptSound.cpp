#include "panels/CmccPanelOptSound.h"

#include "panels/PanelSupport.h"
#include "shell/Messages.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

namespace {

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

constexpr panels::Choice kAttenuatorChoices[] = {{431, 1}, {432, 0}};

struct AudioFormat {
    unsigned meter; // picture: four lights, how many lit
    const char* text;
};

// What a status row shows for an audio format code.
AudioFormat FormatOf(int code) {
    switch (code) {
    case 1:
        return {332, "48kHz  1ch"};
    case 2:
        return {330, "16kHz  1ch"};
    case 3:
    case 5:
    case 6:
        return {333, "48kHz  2ch"};
    case 4:
        return {331, "16kHz  2ch"};
    default:
        return {329, ""};
    }
}

int CentreOn(const QWidget& caption, const QWidget& control) {
    return caption.y() + caption.height() / 2 - control.height() / 2;
}

} // namespace

CmccPanelOptSound::CmccPanelOptSound(QWidget* parent) : CmccPanel(kTemplate, parent) {
    OnMessage(WM_SLIDER_POSITION,
              [this](WPARAM w, LPARAM l) { return m_level.OnSliderPosition(w, l); });
    OnMessage(WM_SLIDER_TRACK, [this](WPARAM w, LPARAM l) { return m_level.OnSliderTrack(w, l); });
}

CmccPanelOptSound::~CmccPanelOptSound() = default;

bool CmccPanelOptSound::OnInitDialog() {
    CmccPanel::OnInitDialog();
    panels::CreateTemplateControls(*this, kTemplate);
    for (const int id : {kInTextId, kOutTextId}) {
        if (auto* text = panels::Item<CxStaticLabel>(*this, id)) {
            text->SetWindowText(QStringLiteral("---"));
        }
    }
    m_pAttenuator = panels::Item<CxBitmapComboBoxButton>(*this, kAttenuatorId);
    if (m_pAttenuator != nullptr) {
        panels::InstallChoices(*m_pAttenuator, kAttenuatorChoices, WM_SET_ATTENUATOR);
    }
    m_level.Create(*this);
    LayoutControls();
    EnableControls(false);
    return true;
}

void CmccPanelOptSound::EnableControls(bool enable) {
    m_level.SetEnabled(enable);
    if (m_pAttenuator != nullptr) {
        m_pAttenuator->setEnabled(enable);
    }
}

bool CmccPanelOptSound::LayoutControls() {
    panels::MoveToTemplatePositions(*this, kTemplate);
    const CxStaticLabel* micCaption = panels::Item<CxStaticLabel>(*this, kMicLevelCaptionId);
    if (const CxSliderCtrl* slider = m_level.Slider(); slider != nullptr && micCaption != nullptr) {
        m_level.Place(QPoint(kSliderLeft, CentreOn(*micCaption, *slider)));
    }
    const CxStaticLabel* attCaption = panels::Item<CxStaticLabel>(*this, kAttenuatorCaptionId);
    if (m_pAttenuator != nullptr && attCaption != nullptr) {
        m_pAttenuator->move(kAttenuatorLeft, CentreOn(*attCaption, *m_pAttenuator));
    }
    return true;
}

void CmccPanelOptSound::SetMicLevelPercent(int percent) {
    m_level.SetPercent(percent);
}

void CmccPanelOptSound::SelectAttenuatorPosition(unsigned position) {
    if (m_pAttenuator != nullptr) {
        m_pAttenuator->SelectByPosition(position);
        m_pAttenuator->update();
    }
}

void CmccPanelOptSound::SetAudioStatus(int codeIn, int codeOut) {
    const struct {
        int meterId;
        int textId;
        int code;
    } rows[] = {{kInMeterId, kInTextId, codeIn}, {kOutMeterId, kOutTextId, codeOut}};
    for (const auto& row : rows) {
        const AudioFormat format = FormatOf(row.code);
        if (auto* meter = panels::Item<CxStaticLabel>(*this, row.meterId)) {
            meter->SetImage(format.meter);
        }
        if (auto* text = panels::Item<CxStaticLabel>(*this, row.textId)) {
            text->SetWindowText(QString::fromLatin1(format.text));
        }
    }
    // One rectangle over both rows: from the audio-in meter's left and text's top to the
    // audio-in text's right and the audio-out text's bottom.
    const QWidget* inMeter = widgets::GetDlgItem(this, kInMeterId);
    const QWidget* inText = widgets::GetDlgItem(this, kInTextId);
    const QWidget* outText = widgets::GetDlgItem(this, kOutTextId);
    if (inMeter != nullptr && inText != nullptr && outText != nullptr) {
        update(QRect(QPoint(inMeter->x(), inText->y()),
                     QPoint(inText->geometry().right(), outText->geometry().bottom())));
    }
}
