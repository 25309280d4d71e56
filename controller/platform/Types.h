// SPDX-License-Identifier: MIT
#pragma once
// The message vocabulary of the controller's windows: a 32-bit message number with two
// pointer-sized parameters and a pointer-sized result, as every window handler takes them.

#include <cstdint>

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The few standard message numbers the controller's windows use besides their own.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_COMMAND = 0x0111;     // wParam: command id in the low 16 bits
inline constexpr UINT WM_SYSCOMMAND = 0x0112;  // wParam: the system menu command
inline constexpr UINT WM_LBUTTONDOWN = 0x0201; // mouse messages, as the tray callback reports
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_APP = 0x8000; // first number of the controller's own messages

constexpr UINT LoWord(WPARAM value) {
    return static_cast<UINT>(value & 0xFFFFu);
}
constexpr unsigned LoByte(WPARAM value) {
    return static_cast<unsigned>(value & 0xFFu);
}
