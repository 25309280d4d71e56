// SPDX-License-Identifier: MIT
// Makes firmware image files: for tests, the fuzz seed corpus, the demo and tlx27n-mkimage.
// Any tag, version and payload kind can be chosen, and the header CRC can be made wrong on
// purpose, so that every check of the file reader can be exercised without stored binaries.
#pragma once

#include "FirmFile.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tlx27n::mkimage {

struct ImageFileSpec {
    std::array<uint8_t, firmformat::kTagSize> tag{'T', '2', '7', 'N'};
    uint32_t reserved = 0;
    std::array<uint8_t, firmformat::kVersionSize> version{'0', '1', '.', '0', '9'};
    bool compressed = false;
    std::vector<uint8_t> image;
    // Written instead of the image's CRC when set.
    std::optional<uint16_t> crc;
};

// A tag or version field from text: the first bytes of `text`, padded with 0 bytes.
// Longer text is cut to the field.
std::array<uint8_t, firmformat::kTagSize> Tag(std::string_view text);
std::array<uint8_t, firmformat::kVersionSize> Version(std::string_view text);

// Image content that differs from block to block, reproducible from `seed`.
std::vector<uint8_t> PatternImage(std::size_t size, uint32_t seed);

// The image size that the reader expects for `tag`; the TLX-27N's size for an unknown tag.
uint32_t ImageSizeFor(std::span<const uint8_t, firmformat::kTagSize> tag);

// The complete file bytes. Throws std::runtime_error when zlib fails to compress.
std::vector<uint8_t> MakeImageFile(const ImageFileSpec& spec);

// Writes a big-endian 32-bit number at `at`, for editing header fields of a made file.
void PutBe32(std::span<uint8_t> bytes, std::size_t at, uint32_t value);

// A TLX-27N file with a pattern image of the right size, the common case of tests.
std::vector<uint8_t> MakeTlx27nFile(std::string_view version, bool compressed, uint32_t seed);

} // namespace tlx27n::mkimage
