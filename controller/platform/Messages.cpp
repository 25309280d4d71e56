// SPDX-License-Identifier: MIT
#include "platform/Messages.h"

#include <cstdio>

// Walks the whole catalogue without stopping at a match, because one number can have two names,
// and joins those found with "/". A number with no entry is printed relative to WM_APP, or in
// hexadecimal when below it.
std::string MessageName(UINT message) {
    std::string name;
    for (const MessageEntry& entry : kMessageCatalogue) {
        if (entry.message == message) {
            name += (name.empty() ? "" : "/") + std::string(entry.name);
        }
    }
    if (name.empty()) {
        char number[24];
        if (message >= WM_APP) {
            std::snprintf(number, sizeof number, "WM_APP+%u", message - WM_APP);
        } else {
            std::snprintf(number, sizeof number, "0x%04X", message);
        }
        name = number;
    }
    return name;
}
