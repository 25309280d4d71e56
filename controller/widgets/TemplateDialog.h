// SPDX-License-Identifier: MIT
#pragma once
// The standard controls of a dialog template (res::layout) made as Qt widgets, for the dialogs
// that show the toolkit's own controls (the firmware update, the licence agreement, the server
// settings). Each control gets its id (DlgItem.h), its translated template text and its
// rectangle in pixels of the dialog's font.

#include <QString>

class QWidget;

namespace res::layout {
struct Dialog;
}

namespace widgets {

// Makes the template's controls as children of `dialog` and gives the dialog its caption and
// fixed size. Static texts become labels that wrap, push buttons (the default button too) plain
// buttons, radio buttons and group boxes their own, an edit a line edit, a status edit a
// read-only plain-text edit that wraps, a rich-text view a read-only text view with a vertical
// scroll bar, a progress bar one from 0 to 100. Other kinds are left out.
void CreateTemplateControls(QWidget* dialog, const res::layout::Dialog& layout);

// A text as the widgets show it: its "\r\n" line breaks as "\n".
QString WithLineBreaks(QString text);

// A template text as the program shows it: translated, with WithLineBreaks; empty for none.
QString TemplateText(const char* text);

} // namespace widgets
