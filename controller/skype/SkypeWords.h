// SPDX-License-Identifier: MIT
// The words of Skype's desktop API text protocol, and the few lines the controller reads.
#pragma once

#include "skype/SkypeApi.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace skype {

// "RINGING" -> Ringing, "INCOMING_PSTN" -> IncomingPSTN; any other word gives Unknown.
SkypeCallStatus CallStatusFromWord(QStringView word);
SkypeCallType CallTypeFromWord(QStringView word);

struct CallStatusLine {
    int32_t id = 0;
    SkypeCallStatus status = SkypeCallStatus::Unknown;
};

// "CALL <id> STATUS <word>", the notification of a call's new status.
std::optional<CallStatusLine> ParseCallStatusLine(QStringView line);

// The value in "CALL <id> <property> <value>", when the line is about that call and property.
std::optional<QString> CallPropertyValue(QStringView line, int32_t id, QStringView property);

// The identifiers in "CALLS 12, 13" ("CALLS" alone: none).
std::optional<std::vector<int32_t>> ParseCallList(QStringView line);

// What follows "<keyword> " in a line that starts with it ("RINGER name" -> "name").
std::optional<QString> ValueAfter(QStringView line, QStringView keyword);

} // namespace skype
