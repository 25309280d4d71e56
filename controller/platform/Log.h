// SPDX-License-Identifier: MIT
#pragma once
// The controller's logging categories. Warnings are on by default, information and debugging
// off; QT_LOGGING_RULES switches them ("tlx27n.device.debug=true", "tlx27n.*.info=true").
//
//   tlx27n.messages  messages without a handler, commands refused when they arrive
//   tlx27n.device    the connection and the unit: refused opens, failed control calls,
//                    dropped replies and notifications
//   tlx27n.audio     the PC's audio endpoints: the endpoint library, the sound server, ALSA
//   tlx27n.tray      the tray icon and menu, the desktop with or without a tray, second starts
//   tlx27n.firmware  the firmware update
//   tlx27n.launcher  the go button's starts and the user's manual: what was started, what
//                    could not be
// The call client and the softphone client, which use no other layer, declare their own:
// tlx27n.skype (skype/SkypeLog.h) and tlx27n.calls (softphone/CallsLog.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMessages)
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcTray)
Q_DECLARE_LOGGING_CATEGORY(lcFirmware)
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
