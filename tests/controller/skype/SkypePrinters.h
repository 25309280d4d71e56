// SPDX-License-Identifier: MIT
// Readable values of the call client's types in test failures.
#pragma once

#include "skype/CallBridge.h"
#include "skype/SkypeApi.h"

#include <ostream>

namespace skype {

inline void PrintTo(const SkypeCallInfo& call, std::ostream* out) {
    *out << "{id " << call.m_nId << ", type " << static_cast<int>(call.m_nType) << ", status "
         << static_cast<int>(call.m_nStatus) << "}";
}

inline void PrintTo(const HookAction& action, std::ostream* out) {
    static const char* const kinds[] = {"answer", "finish", "press"};
    *out << kinds[static_cast<int>(action.kind)] << " " << action.index << " "
         << action.key.toStdString();
}

} // namespace skype
