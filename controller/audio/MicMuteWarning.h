// SPDX-License-Identifier: MIT
// The microphone-mute warning: when it is due, and showing it. The control window keeps the
// state (its m_bShowMicMuteWarnMsg and m_bMicMuteWarnArmed) and calls these from its handling
// of the unit's status.
#pragma once

class QWidget;

namespace audio {

// The profile value "ShowMicMuteWarnMsg": false only when it is 0; true when absent.
bool LoadShowMicMuteWarnMsg();

// Updates `armed` from a device status byte (skypeMode is the Skype mode the control window has
// just taken from it) by its mode code's warning step (unit/Status.h), and says whether the
// warning is to be shown at the end of the status handling:
// - lying with the microphone muted (modes 22, 23) arms;
// - invalid (mode 48) arms in Skype mode and disarms outside it;
// - upright (modes 19, 21) is due when Skype mode, the muted microphone and the arming all hold
//   (and showWarnMsg allows it), and disarms in every case;
// - the other known modes disarm; an unknown mode changes nothing.
bool MicMuteWarningDue(unsigned status, bool skypeMode, bool micMuted, bool showWarnMsg,
                       bool& armed);

// Shows CMicMuteDlg modally, owned by owner, within the modal-prompt procedure, then writes
// showWarnMsg (which OK may have changed) to the profile, whatever way the dialog was closed.
void ShowMicMuteWarning(QWidget* owner, bool& showWarnMsg);

} // namespace audio
