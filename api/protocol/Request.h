// SPDX-License-Identifier: MIT
// Building requests: the library-wide sequence counter and the request header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tlx27n {

inline constexpr uint8_t kKindSet = 2;
inline constexpr uint8_t kKindGet = 3;
inline constexpr uint8_t kKindReply = 4;
inline constexpr uint8_t kKindNotification = 5;
inline constexpr uint8_t kKindIdentify = 0x12;

inline constexpr std::size_t kRequestBytes = 32;     // a request buffer
inline constexpr std::size_t kLongRequestBytes = 64; // the buffer of the longest text request
inline constexpr std::size_t kMaxRequestLength = 64; // longest request the transport takes

// Takes the current sequence number and advances the counter (255 is followed by 0). Safe to
// call from any thread; concurrent callers get distinct numbers.
uint8_t NextSequenceNumber();

// Fills the header of a zeroed request whose byte 0 already holds the kind: length, sequence
// number, command and (when the length exceeds 4) the selector. False, with the request and the
// counter left alone, when the code is not in the command table.
bool BuildRequest(std::span<uint8_t> request, int32_t code);

// The identify request; byte 1 tells the unit the host's generation (see PlatformVersion).
inline constexpr std::size_t kIdentifyRequestBytes = 5;
void BuildIdentifyRequest(std::span<uint8_t, kIdentifyRequestBytes> request);

} // namespace tlx27n
