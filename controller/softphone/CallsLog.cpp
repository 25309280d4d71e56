// SPDX-License-Identifier: MIT
#include "softphone/CallsLog.h"

namespace softphone {

Q_LOGGING_CATEGORY(lcCalls, "tlx27n.calls", QtWarningMsg)

} // namespace softphone
