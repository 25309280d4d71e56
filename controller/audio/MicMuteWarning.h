// The microphone-mute warning: when it is due, and showing it. The control window keeps the
// state (its m_bShowMicMuteWarnMsg and m_bMicMuteWarnArmed) and calls these from its handling
// of the unit's status.
#pragma once

class QWidget;

namespace audio {

// The profile value "ShowMicMuteWarnMsg": false only when it is 0; true when absent.
bool LoadShowMicMuteWarnMsg();

// Updates `armed` from a device status (its low six bits are the mode; skypeMode is the Skype
// mode the control window has just taken from it) and says whether the warning is to be shown
// at the end of the status handling:
// - modes 22, 23 (Relax style with the microphone muted) arm;
// - mode 48 (invalid) arms in Skype mode and disarms outside it;
// - modes 19, 21 (Active style) are due when Skype mode, the muted microphone and the arming all
//   hold (and showWarnMsg allows it), and disarm in every case;
// - modes 1, 2, 3, 9, 10, 11, 17, 18 disarm; any other mode changes nothing.
bool MicMuteWarningDue(unsigned status, bool skypeMode, bool micMuted, bool showWarnMsg,
                       bool& armed);

// Shows CMicMuteDlg modally, owned by owner, within the modal-prompt procedure, then writes
// showWarnMsg (which OK may have changed) to the profile, whatever way the dialog was closed.
void ShowMicMuteWarning(QWidget* owner, bool& showWarnMsg);

} // namespace audio
