// SPDX-License-Identifier: MIT
#include "platform/OsVersion.h"

#include <QRegularExpression>
#include <QString>

namespace platform {

OsVersion ReadOsVersion() {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(qEnvironmentVariable("TLX27N_OS_VERSION"));
    if (!match.hasMatch()) {
        return OsVersion{6, 1};
    }
    return OsVersion{match.captured(1).toUInt(), match.captured(2).toUInt()};
}

} // namespace platform
