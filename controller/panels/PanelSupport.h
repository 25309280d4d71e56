// SPDX-License-Identifier: MIT
#pragma once
// What the four panels share: making the controls of a panel's template, the choice buttons'
// look and their table of choices, picture labels, the panels' way to the main window and the
// restart warning.

#include "platform/Types.h"
#include "unit/Settings.h"
#include "widgets/DlgItem.h"

#include <QString>

class CxBitmapComboBoxButton;
class CxStaticLabel;
class QWidget;

namespace panels {

// Makes the controls of the panel template `templateId` as children of `panel`, each with its
// control id: text labels show their (translated) template text; picture labels show their
// picture, draw no text and take the picture's size; choice buttons get the choice look
// (SetupChoiceButton); face buttons are left for the panel to give their faces. Controls whose
// position is decided at run time start at (0, 0).
void CreateTemplateControls(QWidget& panel, unsigned templateId);

// Moves every control of the template that has a fixed position to it (sizes unchanged);
// controls the panel does not have are skipped.
void MoveToTemplatePositions(QWidget& panel, unsigned templateId);

// The child control of `panel` with this id and of this class, or null.
template <class T> T* Item(const QWidget& panel, int id) {
    return qobject_cast<T*>(widgets::GetDlgItem(&panel, id));
}

// Gives the label this picture with text drawing off and sizes it to the picture. False (and
// the label without any picture, its size unchanged) when the picture is missing.
bool SetLabelPicture(CxStaticLabel& label, unsigned picture);

// The look of every choice button of the panels: faces 221 (normal), 222 (pressed), none for
// focus, 220 (disabled); text 20 pixels from the left, 30 from the right, left-aligned, centred
// vertically on one line with a word ellipsis; sized to its face.
void SetupChoiceButton(CxBitmapComboBoxButton& button);

// Fills the button with the setting's values in their menu order (each item a string id, also
// its value), shows the first, and installs a callback that posts `message` (the unit's value,
// 0) to the main window for an item of the setting and rejects any other value. A choice posts
// again when it is already shown.
void InstallChoices(CxBitmapComboBoxButton& button, const tlx27n::unit::Setting& setting,
                    UINT message);

// Posts a panel's request to the application's main window, which relays it.
void PostToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The warning that the unit restarts (string 30034, OK and Cancel, warning icon) owned by
// `owner`, shown within the modal-prompt procedure. True when the user chose OK.
bool ConfirmRestart(QWidget* owner);

// The string `formatId` with its first "%s" replaced by `argument` (the rest of the text is
// kept as it stands, so no other directive of a translation is ever interpreted).
QString FormatString(unsigned formatId, const QString& argument);

} // namespace panels
