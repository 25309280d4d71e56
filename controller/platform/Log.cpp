// SPDX-License-Identifier: MIT
#include "platform/Log.h"

// Defines each category once for the program, with warnings as the lowest level that is on unless
// logging rules change it.
Q_LOGGING_CATEGORY(lcMessages, "tlx27n.messages", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDevice, "tlx27n.device", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAudio, "tlx27n.audio", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTray, "tlx27n.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFirmware, "tlx27n.firmware", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLauncher, "tlx27n.launcher", QtWarningMsg)
