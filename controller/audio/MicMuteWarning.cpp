// SPDX-License-Identifier: MIT
#include "MicMuteWarning.h"

#include "CMicMuteDlg.h"
#include "platform/Application.h"
#include "platform/Profile.h"
#include "unit/Status.h"

#include <QString>

namespace audio {
namespace {

// Decides from the unit's status bytes when the muted-microphone warning is due, shows it, and
// keeps its on/off setting in the profile. The caller owns both flags and passes them in by
// reference, so nothing is remembered here between calls. An earlier status has to arm the warning
// before a later one can make it due.
const QString kSetting = QStringLiteral("ShowMicMuteWarnMsg");

} // namespace

bool LoadShowMicMuteWarnMsg() {
    return platform::GetProfileInt(kSetting, 1) != 0;
}

bool MicMuteWarningDue(unsigned status, bool skypeMode, bool micMuted, bool showWarnMsg,
                       bool& armed) {
    using tlx27n::unit::WarningStep;
    // Bits above the low byte are dropped before decoding: 0x113 is decoded as 0x13.
    switch (tlx27n::unit::DecodeStatus(static_cast<std::uint8_t>(status & 0xFFu)).warning) {
    case WarningStep::Arm:
        armed = true;
        return false;
    case WarningStep::ArmInSkypeMode:
        armed = skypeMode;
        return false;
    case WarningStep::Check: {
        // Worked out before the next line clears `armed`; the other way round the warning could
        // never be due.
        const bool due = skypeMode && micMuted && armed && showWarnMsg;
        armed = false;
        return due;
    }
    case WarningStep::Disarm:
        armed = false;
        return false;
    case WarningStep::Keep:
        break;
    }
    return false;
}

void ShowMicMuteWarning(QWidget* owner, bool& showWarnMsg) {
    CMicMuteDlg dialog(owner, showWarnMsg);
    platform::App().ModalPrompt([&dialog] { return dialog.exec(); });
    // A write that fails leaves the setting as chosen for the rest of the run.
    platform::WriteProfileInt(kSetting, showWarnMsg ? 1 : 0);
}

} // namespace audio
