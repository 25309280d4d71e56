// SPDX-License-Identifier: MIT
#pragma once
// Where the control window and its about box appear.

class QWidget;

namespace window {

// Moves a top-level window so that its frame sits in the middle of the primary screen (its
// work area, without docks and panels, when `workArea`), in integer halves; the size stays.
void CentreOnPrimaryScreen(QWidget* window, bool workArea);

} // namespace window
