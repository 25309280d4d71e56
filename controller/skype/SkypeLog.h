// The log of the call client (category "tlx27n.skype"; warnings shown by default).
#pragma once

#include <QLoggingCategory>

namespace tlx27n::skype {
Q_DECLARE_LOGGING_CATEGORY(SkypeLog)
} // namespace tlx27n::skype
