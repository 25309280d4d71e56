// SPDX-License-Identifier: MIT
#include "protocol/Request.h"

#include "platform/PlatformVersion.h"
#include "protocol/CommandTable.h"

#include <atomic>

namespace tlx27n {
namespace {

std::atomic<uint8_t> g_sequence{0};

} // namespace

uint8_t NextSequenceNumber() {
    return g_sequence.fetch_add(1, std::memory_order_relaxed);
}

bool BuildRequest(std::span<uint8_t> request, int32_t code) {
    const CommandRow* row = FindCommand(code);
    // The selector goes into byte 4, so five bytes are the least, checked before the first write.
    if (row == nullptr || request.size() < 5) {
        return false;
    }
    request[1] = row->length;
    request[3] = row->command;
    if (row->length > 4) {
        request[4] = row->selector;
    }
    request[2] = NextSequenceNumber();
    return true;
}

void BuildIdentifyRequest(std::span<uint8_t, kIdentifyRequestBytes> request) {
    const bool newer = CurrentPlatformVersion().major >= 6;
    request[0] = kKindIdentify;
    request[1] = newer ? 0x00 : 0x01;
    request[2] = 0x00;
    request[3] = 0x00;
    request[4] = 0x03;
}

} // namespace tlx27n
