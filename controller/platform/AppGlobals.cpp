// SPDX-License-Identifier: MIT
#include "platform/AppGlobals.h"

// Defines the shared values in their starting state: no device, no connection, no firmware version
// known.
std::atomic<int> g_nDeviceType{0};
std::atomic<bool> g_bStopWatcher{false};
std::atomic<TLX27N_HANDLE> g_hDevice{nullptr};
std::atomic<bool> g_bDeviceOpen{false};
char g_szFirmwareVersion[16] = {};
float g_fFirmwareVersion = 0.0f;
bool g_bSkypeMode = false;
