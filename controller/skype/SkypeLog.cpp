// SPDX-License-Identifier: MIT
#include "skype/SkypeLog.h"

namespace skype {
Q_LOGGING_CATEGORY(SkypeLog, "tlx27n.skype", QtWarningMsg)
} // namespace skype
