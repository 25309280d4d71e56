// SPDX-License-Identifier: MIT
// The log of the call client (category "tlx27n.skype"; warnings shown by default).
#pragma once

#include <QLoggingCategory>

namespace skype {
Q_DECLARE_LOGGING_CATEGORY(SkypeLog)
} // namespace skype
