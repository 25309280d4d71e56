// SPDX-License-Identifier: MIT
// CFirmFile: reads a firmware image file from memory, checks it and keeps the image.
//
// File layout (multi-byte numbers big-endian):
//   0  4  product tag ("T27N", or a three-letter tag followed by a 0 byte)
//   4  4  a number that nothing reads
//   8  8  version text (digits and a point), padded with 0 bytes
//  16  4  payload kind: "PRG\0" stored unchanged, "PRX\0" zlib stream
//  20  4  payload length + 2
//  24  2  CRC-16 of the (decompressed) image
//  26     payload
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tlx27n {

namespace firmformat {

constexpr std::size_t kTagOffset = 0;
constexpr std::size_t kTagSize = 4;
constexpr std::size_t kReservedOffset = 4;
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kVersionSize = 8;
constexpr std::size_t kKindOffset = 16;
constexpr std::size_t kKindSize = 4;
constexpr std::size_t kLengthOffset = 20;
constexpr std::size_t kCrcOffset = 24;
constexpr std::size_t kHeaderSize = 26;

// The length field counts the CRC field as well as the payload.
constexpr uint32_t kLengthBias = 2;

constexpr std::array<uint8_t, kKindSize> kStoredKind{'P', 'R', 'G', 0};
constexpr std::array<uint8_t, kKindSize> kCompressedKind{'P', 'R', 'X', 0};

struct ProductTag {
    std::array<uint8_t, kTagSize> tag;
    int32_t type;
    uint32_t imageSize;
};

// Only type 3 is firmware for the TLX-27N; the others belong to sibling products.
constexpr int32_t kTypeTlx27n = 3;
constexpr uint32_t kTlx27nImageSize = 0x1A000;

constexpr std::array<ProductTag, 5> kProductTags{{
    {{'K', 'V', 'B', '1'}, 2, 0x18000},
    {{'J', '4', 'M', 0}, 2, 0x18000},
    {{'T', '2', '7', 'N'}, kTypeTlx27n, kTlx27nImageSize},
    {{'J', '6', 'M', 0}, 4, 0x1A000},
    {{'W', '5', '5', 'C'}, 5, 0x1A000},
}};

// The table row of a tag, compared as 4 bytes; null when the tag is unknown.
const ProductTag* FindProductTag(std::span<const uint8_t, kTagSize> tag);

} // namespace firmformat

class CFirmFile {
public:
    // Results of Load.
    static constexpr int32_t kOk = 0;
    static constexpr int32_t kNoMemory = -1;
    static constexpr int32_t kBadFormat = -5;  // tag, kind, sizes or CRC
    static constexpr int32_t kBadPayload = -6; // compressed payload does not inflate to the size

    CFirmFile() = default;
    virtual ~CFirmFile() = default;
    CFirmFile(const CFirmFile&) = delete;
    CFirmFile& operator=(const CFirmFile&) = delete;

    // Checks the file and, on success, replaces the kept image. On failure the previous
    // image stays; the type is the one of the tag just read (-1 when it was unknown).
    int32_t Load(const uint8_t* pFile, std::size_t nFileSize);

    int32_t GetType() const { return m_nType; }
    void GetVersion(std::span<uint8_t, firmformat::kVersionSize> version) const;
    // The kept image (null before the first successful Load), its size and its CRC.
    const uint8_t* GetImage(uint32_t* pSize = nullptr, uint16_t* pCrc = nullptr) const;

private:
    int32_t m_nType = -1;
    std::unique_ptr<uint8_t[]> m_pImage;
    uint32_t m_nImageSize = 0;
    uint16_t m_nImageCrc = 0;
    std::array<uint8_t, firmformat::kVersionSize> m_version{};
};

} // namespace tlx27n
