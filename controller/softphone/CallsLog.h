// SPDX-License-Identifier: MIT
// The logging category of the softphone side: "tlx27n.calls". Warnings and above are on by
// default; QT_LOGGING_RULES="tlx27n.calls.debug=true" shows every message exchanged.
#pragma once

#include <QLoggingCategory>

namespace softphone {

Q_DECLARE_LOGGING_CATEGORY(lcCalls)

} // namespace softphone
