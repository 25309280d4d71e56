#include "skype/SkypeLog.h"

namespace tlx27n::skype {
Q_LOGGING_CATEGORY(SkypeLog, "tlx27n.skype", QtWarningMsg)
} // namespace tlx27n::skype
