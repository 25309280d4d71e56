// SPDX-License-Identifier: MIT
#include "panels/CmccPanelMain.h"

#include "panels/PanelSupport.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

#include <QFileInfo>

namespace {

// The panel shows what its setters are told and sends user actions on as posted messages.
// OnInitDialog makes the controls and ends in the no-unit look; from then on SetDisplayState swaps
// the background and SetElement flips the picture labels, whose enabled flag is the record of on
// or off. The launch row turns on m_nLaunchItem, a menu position saved in the profile beside the
// assigned path: FillLaunchMenu builds the menu from that path, OnLaunchChoice reports a pick and
// the go button posts the position.
constexpr unsigned kTemplate = 122;
constexpr int kGoButtonId = 1009;
constexpr int kLaunchChoiceId = 1066;
// The six labels share this id, so they are told apart by their place in m_elements, not by id.
constexpr int kCreatedLabelId = 0xFFFF;
constexpr unsigned kNoUnitPicture = 308;
constexpr int kNoUnitState = 6;

const QString kAssignPath = QStringLiteral("AssignPath");
const QString kAppLanchItems = QStringLiteral("AppLanchItems");

// The picture of each display state 1 to 6.
constexpr unsigned kStatePictures[] = {305, 306, 307, 260, 309, kNoUnitPicture};

// The rows of kElements are indexed by Element and must keep the order of that enum. SetElement
// uses the pictures, LayoutControls the position, which is the label's top left corner in the
// panel.
struct ElementLook {
    unsigned onPicture;
    unsigned offPicture; // greyed
    QPoint position;
};

// By CmccPanelMain::Element.
constexpr ElementLook kElements[] = {
    {255, 256, {33, 79}},   // speaker mute
    {257, 258, {76, 79}},   // microphone mute
    {314, 310, {369, 51}},  // Skype
    {315, 311, {369, 73}},  // REC MIC
    {316, 312, {369, 95}},  // style lock
    {317, 313, {369, 117}}, // mono lock
};

constexpr int kSliderTop = 165;
constexpr int kLaunchRowCentre = 250;
constexpr int kGoRightMargin = 20;
constexpr int kChoiceGap = 10;

// A launch item read back from the profile: Skype or the assigned application; anything
// else (a value this program never saves) is Skype.
int SavedLaunchItem(int value) {
    return value == 2 ? 2 : 0;
}

} // namespace

CmccPanelMain::CmccPanelMain(QWidget* parent) : CmccPanel(kTemplate, parent) {
    OnMessage(WM_SLIDER_POSITION,
              [this](WPARAM w, LPARAM l) { return m_level.OnSliderPosition(w, l); });
    OnMessage(WM_SLIDER_TRACK, [this](WPARAM w, LPARAM l) { return m_level.OnSliderTrack(w, l); });
    OnCommand(kGoButtonId, [this] {
        // m_nLaunchItem is read at the click, so a choice set after construction counts.
        panels::PostToMainWindow(WM_LAUNCH_APPLICATION, static_cast<WPARAM>(m_nLaunchItem), 0);
    });
}

CmccPanelMain::~CmccPanelMain() {
    SaveLaunchChoice();
}

void CmccPanelMain::SaveLaunchChoice() const {
    // Before creation m_nLaunchItem has not been read from the profile; writing its default 0
    // would overwrite the saved choice.
    if (IsCreated()) {
        const int item = m_nLaunchItem;
        // Position 1 is the "Select application" entry, an action and not something to launch: 1
        // is saved as 0, while 2 is saved as 2.
        platform::WriteProfileInt(kAppLanchItems, item == 1 || item > 3 ? 0 : item);
    }
}

bool CmccPanelMain::OnInitDialog() {
    CmccPanel::OnInitDialog();
    panels::CreateTemplateControls(*this, kTemplate);
    // The panel takes the size of the state pictures.
    SetBackgroundImage(kStatePictures[0]);
    if (!Background()->IsNull()) {
        FitToBackground();
    }
    SetDisplayState(m_nDisplayState);

    m_go = panels::Item<CxBitmapStringDrawButton>(*this, kGoButtonId);
    if (m_go != nullptr) {
        m_go->LoadBitmaps(210, 211, 210, 209);
        m_go->SizeToContent();
    }

    // The indicators and badges start enabled, so bringing each to off changes it.
    for (CxStaticLabel*& label : m_elements) {
        label = new CxStaticLabel(this);
        label->SetCenterImage(true);
        label->m_bDrawText = false;
        widgets::SetDlgCtrlID(label, kCreatedLabelId);
        label->show();
    }
    SwitchAllElementsOff();

    m_level.Create(*this);

    // Without an assigned path the menu has no position 2, so a saved 2 is ignored and the choice
    // stays at Skype.
    if (!platform::GetProfileString(kAssignPath, QString()).isEmpty()) {
        m_nLaunchItem = SavedLaunchItem(platform::GetProfileInt(kAppLanchItems, 0));
    }
    m_launchChoice = panels::Item<CxBitmapComboBoxButton>(*this, kLaunchChoiceId);
    FillLaunchMenu(false);

    LayoutControls();
    // Replaces the state 1 picture with the no-unit picture and hides the slider until a state is
    // set.
    EnableControls(false);
    return true;
}

bool CmccPanelMain::SetDisplayState(int state) {
    if (state < 1 || state > kNoUnitState) {
        return false;
    }
    // The state is recorded only when its picture loaded, so DisplayState() keeps matching the
    // background. The slider follows the requested state either way.
    if (SetBackgroundImage(kStatePictures[state - 1])) {
        m_nDisplayState = state;
    }
    m_level.SetVisible(state != kNoUnitState);
    return true;
}

bool CmccPanelMain::SetElement(Element element, bool on) {
    CxStaticLabel* label = m_elements[element];
    // isEnabledTo(this) asks for the label's own state below the panel. isEnabled() would also be
    // false when the panel or its window is disabled, and an element that is on would pass for
    // off.
    if (label == nullptr || label->isEnabledTo(this) == on) {
        return false;
    }
    const ElementLook& look = kElements[element];
    if (label->SetImage(on ? look.onPicture : look.offPicture)) {
        // The label takes the size of the new picture. m_pImage is used only after a successful
        // load; after a failed one the label keeps its size, but its state still changes below.
        label->resize(label->m_pImage->GetWidth(), label->m_pImage->GetHeight());
    }
    label->setEnabled(on);
    label->repaint();
    if (element == ELEMENT_SPEAKER_MUTE) {
        repaint();
    }
    return true;
}

void CmccPanelMain::SwitchAllElementsOff() {
    for (int element = 0; element < ELEMENT_COUNT; ++element) {
        SetElement(static_cast<Element>(element), false);
    }
}

bool CmccPanelMain::SetMuteIndicator(int which, bool on) {
    // The two enums number the mutes differently, so a cast would not do: INDICATOR_SPEAKER is 2,
    // ELEMENT_SPEAKER_MUTE is 0.
    switch (which) {
    case INDICATOR_MIC:
        return SetElement(ELEMENT_MIC_MUTE, on);
    case INDICATOR_SPEAKER:
        return SetElement(ELEMENT_SPEAKER_MUTE, on);
    default:
        return false;
    }
}

bool CmccPanelMain::SetSkypeBadge(bool on) {
    return SetElement(ELEMENT_SKYPE, on);
}

bool CmccPanelMain::SetRecMicBadge(bool on) {
    return SetElement(ELEMENT_REC_MIC, on);
}

bool CmccPanelMain::SetStyleLockBadge(bool on) {
    return SetElement(ELEMENT_STYLE_LOCK, on);
}

bool CmccPanelMain::SetMonoLockBadge(bool on) {
    return SetElement(ELEMENT_MONO_LOCK, on);
}

void CmccPanelMain::SetLevelPercent(int percent) {
    m_level.SetPercent(percent);
}

QString CmccPanelMain::LaunchDisplayName(const QString& path) {
    // Only the last extension goes: "/opt/my.tool.desktop" gives "my.tool".
    QString name = QFileInfo(path).completeBaseName();
    if (name.size() <= kMaxNameLength) {
        return name;
    }
    name.truncate(kMaxNameLength);
    // Lengths count UTF-16 units, so the cut can fall inside a surrogate pair. A 31-unit name
    // normally becomes 30 units plus the dots; if unit 30 is a high surrogate, 29 plus the dots.
    if (name.back().isHighSurrogate()) {
        name.chop(1); // never half a character
    }
    return name + QStringLiteral("...");
}

void CmccPanelMain::FillLaunchMenu(bool clearFirst) {
    if (m_launchChoice == nullptr) {
        return;
    }
    if (clearFirst) {
        m_launchChoice->ClearItems();
    }
    // The order of adding fixes the positions that m_nLaunchItem and the profile rely on: 0 Skype,
    // 1 "Select application", 2 the assigned application.
    m_launchChoice->AddItem(kLaunchSkype, kLaunchSkype);
    m_launchChoice->AddItem(kLaunchSelect, kLaunchSelect);
    const QString path = platform::GetProfileString(kAssignPath, QString());
    // A stored path of 260 characters or more is erased from the profile and the choice falls back
    // to Skype; 259 still passes.
    if (path.size() > kMaxPathLength) {
        platform::WriteProfileString(kAssignPath, QString());
        m_assignPath.clear();
        m_nLaunchItem = 0;
    } else if (!path.isEmpty()) {
        m_assignPath = path;
        m_launchChoice->AddTextItem(LaunchDisplayName(path));
    }
    m_launchChoice->SelectByPosition(static_cast<unsigned>(m_nLaunchItem));
    m_launchChoice->repaint();
    m_launchChoice->SetSelectionCallback([this](unsigned value) { return OnLaunchChoice(value); });
}

bool CmccPanelMain::OnLaunchChoice(unsigned value) {
    switch (value) {
    case kLaunchSkype:
    case kLaunchAssigned:
        panels::PostToMainWindow(WM_LAUNCH_CHOICE, value, 0);
        return true;
    case kLaunchSelect: {
        QString path;
        // The descriptions are translated; the patterns in their brackets stay as they are. The
        // first filter lists the programs (files this user may run) and the desktop entries.
        const QString filter =
            res::Translate(
                QT_TRANSLATE_NOOP("TLX27N", "Programs and desktop entries (*.desktop)")) +
            QStringLiteral(";;") + res::Translate(QT_TRANSLATE_NOOP("TLX27N", "All files (*)"));
        // A path too long to be kept is refused like a cancelled choice.
        if (!platform::App().PromptOpenFile(path, this, filter,
                                            platform::FirstFilter::AndPrograms) ||
            path.size() > kMaxPathLength) {
            return false;
        }
        // Stored before the message is posted, because FillLaunchMenu takes the path from the
        // profile and not from m_assignPath.
        platform::WriteProfileString(kAssignPath, path);
        m_assignPath = path;
        panels::PostToMainWindow(WM_LAUNCH_CHOICE, value, 0);
        return true;
    }
    default:
        return false;
    }
}

void CmccPanelMain::EnableControls(bool enable) {
    if (enable) {
        // The control window answers with the unit's status, which sets picture and slider.
        panels::PostToMainWindow(WM_READ_DEVICE_STATUS, 0, 0);
        // Picture, slider visibility and badges are left alone here; they change only when the
        // setters are called with the unit's status.
        m_level.SetEnabled(true);
        return;
    }
    m_level.SetVisible(false);
    SwitchAllElementsOff();
    if (SetBackgroundImage(kNoUnitPicture)) {
        m_nDisplayState = kNoUnitState;
    }
    m_level.SetEnabled(false);
    // The launch row stays usable: starting Skype or an application needs no unit.
}

bool CmccPanelMain::LayoutControls() {
    for (std::size_t element = 0; element < m_elements.size(); ++element) {
        if (m_elements[element] != nullptr) {
            m_elements[element]->move(kElements[element].position);
        }
    }
    if (const CxSliderCtrl* slider = m_level.Slider()) {
        m_level.Place(QPoint((width() - slider->width()) / 2, kSliderTop));
    } else {
        m_level.Place(QPoint());
    }
    if (m_go != nullptr) {
        // The row is laid out from the right edge, both controls centred on the same height. In a
        // panel 400 wide, a go button of 60 by 30 lands at x = 400 - 60 - 20 = 320, y = 250 - 15 =
        // 235; a choice 200 wide then starts at 320 - 200 - 10 = 110.
        m_go->move(width() - m_go->width() - kGoRightMargin, kLaunchRowCentre - m_go->height() / 2);
        if (m_launchChoice != nullptr) {
            m_launchChoice->move(m_go->x() - m_launchChoice->width() - kChoiceGap,
                                 kLaunchRowCentre - m_launchChoice->height() / 2);
            m_launchChoice->show();
        }
    }
    return true;
}
