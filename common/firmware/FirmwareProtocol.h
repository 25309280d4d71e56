// SPDX-License-Identifier: MIT
// The report format of the unit's firmware-update state: shared by the library, which speaks it,
// and the simulated unit, which answers it.
//
// Every report is 35 logical bytes, zeroed before it is filled; numbers are big-endian.
// - Command (to the unit): byte 0 = 0, byte 1 = command, parameters from byte 2 on.
// - Reply: byte 0 bit 7 = acknowledged, byte 1 = the command answered, byte 2 = status.
// - Data report (to the unit, within a block): byte 0 = n (1 to 32), bytes 1-2 = chunk number
//   within the block, then the n data bytes. Block acknowledgement: 0, 17, 0.
// - Read-back report (from the unit): byte 0 = n (bit 7 clear), bytes 1-2 = chunk number, then
//   the data. Its acknowledgement: byte 0 = length of the chunk last stored | 0x80, bytes 1-2 as
//   in the report acknowledged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tlx27n::fwproto {

enum Command : uint8_t {
    kInformation = 1,  // reply bytes 9-13: the installed version
    kBegin = 2,        // version, image size, image CRC
    kBlock = 3,        // offset, length, CRC of the block; reply bytes 3-5: the bytes granted
    kCheckVersion = 4, // reply bytes 8-12: the version the unit got with kBegin
    kReadBack = 5,     // image size
    kClose = 6,        // verification result: 0 equal, 1 different
    kCloseFinal = 16,  // verification result
};

inline constexpr std::size_t kReportBytes = 35;
inline constexpr std::size_t kVersionBytes = 5;

inline constexpr uint8_t kAcknowledged = 0x80;
inline constexpr uint8_t kStatusReady = 0;
inline constexpr uint8_t kStatusNotReady = 1;
inline constexpr uint8_t kBlockAckMarker = 17;

// Parameter and reply fields.
inline constexpr std::size_t kBeginVersionAt = 2, kBeginSizeAt = 7, kBeginCrcAt = 10;
inline constexpr std::size_t kBlockOffsetAt = 2, kBlockLengthAt = 5, kBlockCrcAt = 8;
inline constexpr std::size_t kReadBackSizeAt = 5;
inline constexpr std::size_t kVerificationAt = 2;
inline constexpr std::size_t kInstalledVersionAt = 9;
inline constexpr std::size_t kCheckedVersionAt = 8;
inline constexpr std::size_t kGrantAt = 3;

inline constexpr uint32_t kChunkBytes = 32;
inline constexpr std::size_t kChunkHeaderBytes = 3;

inline uint16_t GetBe16(std::span<const uint8_t> r, std::size_t at) {
    return static_cast<uint16_t>(r[at] << 8 | r[at + 1]);
}
inline uint32_t GetBe24(std::span<const uint8_t> r, std::size_t at) {
    return static_cast<uint32_t>(r[at]) << 16 | static_cast<uint32_t>(r[at + 1]) << 8 | r[at + 2];
}
inline void PutBe16(std::span<uint8_t> r, std::size_t at, uint32_t value) {
    r[at] = static_cast<uint8_t>(value >> 8);
    r[at + 1] = static_cast<uint8_t>(value);
}
inline void PutBe24(std::span<uint8_t> r, std::size_t at, uint32_t value) {
    r[at] = static_cast<uint8_t>(value >> 16);
    PutBe16(r, at + 1, value);
}

} // namespace tlx27n::fwproto
