#include "MicMuteWarning.h"

#include "CMicMuteDlg.h"
#include "platform/Profile.h"
#include "shell/ControllerApp.h"

#include <QString>

namespace audio {
namespace {

const QString kSetting = QStringLiteral("ShowMicMuteWarnMsg");

} // namespace

bool LoadShowMicMuteWarnMsg() {
    return platform::GetProfileInt(kSetting, 1) != 0;
}

bool MicMuteWarningDue(unsigned status, bool skypeMode, bool micMuted, bool showWarnMsg,
                       bool& armed) {
    switch (status & 0x3Fu) {
    case 22:
    case 23:
        armed = true;
        return false;
    case 48:
        armed = skypeMode;
        return false;
    case 19:
    case 21: {
        const bool due = skypeMode && micMuted && armed && showWarnMsg;
        armed = false;
        return due;
    }
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
    case 17:
    case 18:
        armed = false;
        return false;
    default:
        return false;
    }
}

void ShowMicMuteWarning(QWidget* owner, bool& showWarnMsg) {
    CMicMuteDlg dialog(owner, showWarnMsg);
    App().ModalPrompt([&dialog] { return dialog.exec(); });
    // A write that fails leaves the setting as chosen for the rest of the run.
    platform::WriteProfileInt(kSetting, showWarnMsg ? 1 : 0);
}

} // namespace audio
