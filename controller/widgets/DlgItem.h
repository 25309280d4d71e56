// SPDX-License-Identifier: MIT
#pragma once
// Control ids and window texts of the controls of a dialog, as its template gives them.

#include <QString>

class QWidget;

namespace widgets {

void SetDlgCtrlID(QWidget* control, int id);
// 0 for a control that has no id.
int GetDlgCtrlID(const QWidget* control);
// The child control of `dialog` with this id, or null.
QWidget* GetDlgItem(const QWidget* dialog, int id);

// The control's own text: the text a label or push button shows, the accessible name of a
// control that draws its text otherwise (picture buttons, links).
void SetWindowText(QWidget* control, const QString& text);
QString GetWindowText(const QWidget* control);

} // namespace widgets
