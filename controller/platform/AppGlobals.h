// SPDX-License-Identifier: MIT
#pragma once
// The controller's application-wide values. Those that other threads read (the presence
// watcher, the firmware update worker) are atomic; each has one writer, the user-interface
// thread. The others belong to the user-interface thread alone.

#include "tlx27n.h"

#include <atomic>

// Device type acknowledged by the main frame: 0 none, 1 to 4.
extern std::atomic<int> g_nDeviceType;
// Set to ask the presence watcher to end.
extern std::atomic<bool> g_bStopWatcher;
// Copy of the open device handle for the firmware update worker; keeps the last handle.
extern std::atomic<TLX27N_HANDLE> g_hDevice;
// Set while a connection is open.
extern std::atomic<bool> g_bDeviceOpen;
// Firmware version text of the open unit ("1.08"), all zero while none is known.
extern char g_szFirmwareVersion[16];
// g_szFirmwareVersion as a number; 0 while none is known.
extern float g_fFirmwareVersion;
// The unit's Skype mode.
extern bool g_bSkypeMode;
