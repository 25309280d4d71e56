// SPDX-License-Identifier: MIT
#include "panels/PanelSupport.h"

#include "platform/Application.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxStaticLabel.h"
#include "widgets/TextFormat.h"

#include <optional>

namespace panels {

namespace {

using res::layout::Kind;

// Turns a template's control table into child widgets and connects choice buttons to the main
// window. CreateTemplateControls gives the widgets their ids and has to run first, since
// MoveToTemplatePositions and the panels' lookups find them by id. A choice travels from the
// button's selection callback through ValueOfItem to PostToMainWindow. A control with the run-time
// marker in either coordinate does not count as fixed and is left for its panel to place.
bool HasFixedPosition(const res::layout::Control& c) {
    return c.x != res::layout::kPlacedAtRunTime && c.y != res::layout::kPlacedAtRunTime;
}

// Replaces the marker in each coordinate separately: a control with the marker in x and 40 in y
// starts at (0, 40).
int Coordinate(int value) {
    return value == res::layout::kPlacedAtRunTime ? 0 : value;
}

QWidget* CreateControl(QWidget& panel, const res::layout::Control& c) {
    switch (c.kind) {
    case Kind::TextLabel: {
        auto* label = new CxStaticLabel(&panel);
        label->SetWindowText(c.text != nullptr ? res::Translate(c.text) : QString());
        label->m_bDrawText = true;
        label->resize(c.width, c.height);
        return label;
    }
    case Kind::PictureLabel: {
        auto* label = new CxStaticLabel(&panel);
        // This text is kept untranslated and is not drawn, since SetLabelPicture turns drawing
        // off. A missing picture does not stop creation; the label is still returned.
        label->SetWindowText(c.text != nullptr ? QString::fromUtf8(c.text) : QString());
        SetLabelPicture(*label, c.picture);
        return label;
    }
    case Kind::ChoiceButton: {
        auto* button = new CxBitmapComboBoxButton(&panel, c.id);
        SetupChoiceButton(*button);
        return button;
    }
    case Kind::FaceButton:
        // The faces carry the buttons' words; the template text only names the control.
        return new CxBitmapStringDrawButton(&panel, c.id);
    default:
        return nullptr; // the panels' templates hold no other kind
    }
}

} // namespace

// Makes new widgets on every call, so a second call for the same panel would add a second set with
// the same ids. An unknown template id makes none.
void CreateTemplateControls(QWidget& panel, unsigned templateId) {
    const res::layout::Dialog* layout = res::layout::FindDialog(templateId);
    if (layout == nullptr) {
        return;
    }
    for (const res::layout::Control& c : layout->controls) {
        if (QWidget* control = CreateControl(panel, c)) {
            widgets::SetDlgCtrlID(control, c.id);
            control->move(Coordinate(c.x), Coordinate(c.y));
        }
    }
}

void MoveToTemplatePositions(QWidget& panel, unsigned templateId) {
    const res::layout::Dialog* layout = res::layout::FindDialog(templateId);
    if (layout == nullptr) {
        return;
    }
    for (const res::layout::Control& c : layout->controls) {
        QWidget* control = widgets::GetDlgItem(&panel, c.id);
        if (control != nullptr && HasFixedPosition(c)) {
            control->move(c.x, c.y);
        }
    }
}

bool SetLabelPicture(CxStaticLabel& label, unsigned picture) {
    label.m_bDrawText = false;
    // On failure the function leaves before m_pImage is read for the size.
    if (!label.SetImage(picture)) {
        return false;
    }
    label.resize(label.m_pImage->GetWidth(), label.m_pImage->GetHeight());
    return true;
}

void SetupChoiceButton(CxBitmapComboBoxButton& button) {
    button.LoadBitmaps(221, 222, 0, 220);
    button.SetMargins(20, 0, 30);
    button.SetTextFormat(dt::kVCenter | dt::kSingleLine | dt::kWordEllipsis);
    // Comes last because the size is taken from the faces loaded above.
    button.SizeToContent();
}

void InstallChoices(CxBitmapComboBoxButton& button, const tlx27n::unit::Setting& setting,
                    UINT message) {
    for (const tlx27n::unit::SettingValue& value : setting.values) {
        // The string id serves as text and as item value, so the callback below receives a string
        // id and has to turn it into the unit's value.
        button.AddItem(value.stringId, value.stringId);
    }
    // Done before the callback is installed, so showing the first item posts nothing.
    button.SelectByPosition(0);
    // The setting is captured by reference and must outlive the button; the message number is
    // copied.
    button.SetSelectionCallback([&setting, message](unsigned item) {
        if (const std::optional<std::uint8_t> value = tlx27n::unit::ValueOfItem(setting, item)) {
            PostToMainWindow(message, *value, 0);
            return true;
        }
        return false;
    });
}

void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a main window the request is dropped, and the caller is not told.
    if (platform::MainFrameBase* frame = platform::App().MainWindow()) {
        frame->Post(message, wParam, lParam);
    }
}

bool ConfirmRestart(QWidget* owner) {
    // Any result other than OK counts as a refusal.
    return platform::App().MessageBox(owner, res::String(30034), MB_OKCANCEL | MB_ICONWARNING,
                                      res::String(405)) == IDOK;
}

QString FormatString(unsigned formatId, const QString& argument) {
    return res::Format(formatId, {argument});
}

} // namespace panels
