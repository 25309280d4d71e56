// SPDX-License-Identifier: MIT
// How the library runs the firmware-update exchanges: the report format (shared with the
// simulated unit, FirmwareProtocol.h), block size, timeouts and retries.
#pragma once

#include "FirmwareProtocol.h"
#include "device/ReplyEvent.h"

namespace tlx27n::fwmode {

using namespace fwproto;

inline constexpr uint32_t kFirstBlockBytes = 6144;

inline constexpr int kCommandWriteTimeoutMs = 100;
inline constexpr int kDataWriteTimeoutMs = 1000;
inline constexpr int kFirmwareReplyTimeoutMs = 20000;
inline constexpr int kVersionReplyTimeoutMs = 2000; // code 113
inline constexpr int kCommandAttempts = 3;
inline constexpr int kCommandRewaits = 4; // replies to another command waited past per attempt
inline constexpr int kDataWriteTries = 3;
inline constexpr int kNotReadyLimit = 5; // a not-ready reply beyond this many retries fails
inline constexpr int kBlockRetries = 2;

// A report as the reader hands it over.
using Report = Reply;

inline bool IsAcknowledged(const Report& r) {
    return (r[0] & kAcknowledged) != 0;
}

} // namespace tlx27n::fwmode
