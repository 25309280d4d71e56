// SPDX-License-Identifier: MIT
#include "ImageMaker.h"

#include "Crc16.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace tlx27n::mkimage {
namespace {

// Short text is padded with zero bytes; longer text is cut at N without an error or a terminator.
template <std::size_t N> std::array<uint8_t, N> Field(std::string_view text) {
    std::array<uint8_t, N> field{};
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
    return field;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& image) {
    // compressBound gives the worst case; compress2 then overwrites size with the real length, and
    // the resize below drops the unused rest.
    uLongf size = compressBound(image.size());
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, image.data(), image.size(), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    out.resize(size);
    return out;
}

} // namespace

// Shifts by 24, 16, 8 and 0, so 0x01020304 is stored as 01 02 03 04. The caller must leave four
// bytes from at; this is not checked.
void PutBe32(std::span<uint8_t> bytes, std::size_t at, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

std::array<uint8_t, firmformat::kTagSize> Tag(std::string_view text) {
    return Field<firmformat::kTagSize>(text);
}

std::array<uint8_t, firmformat::kVersionSize> Version(std::string_view text) {
    return Field<firmformat::kVersionSize>(text);
}

// The same size and seed give the same bytes, so an image can be rebuilt for comparison.
std::vector<uint8_t> PatternImage(std::size_t size, uint32_t seed) {
    // xorshift32: cheap, never stuck at 0, and no two blocks alike.
    uint32_t state = seed * 2654435761U + 0x9E3779B9U;
    std::vector<uint8_t> image(size);
    for (uint8_t& byte : image) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return image;
}

// A tag without a table row gets the TLX27N size instead of an error.
uint32_t ImageSizeFor(std::span<const uint8_t, firmformat::kTagSize> tag) {
    const firmformat::ProductTag* row = firmformat::FindProductTag(tag);
    return row != nullptr ? row->imageSize : firmformat::kTlx27nImageSize;
}

std::vector<uint8_t> MakeImageFile(const ImageFileSpec& spec) {
    using namespace firmformat;
    std::vector<uint8_t> payload = spec.compressed ? Compress(spec.image) : spec.image;
    // Starts zeroed, so header bytes that no field covers stay 0.
    std::vector<uint8_t> file(kHeaderSize);
    std::copy(spec.tag.begin(), spec.tag.end(), file.begin() + kTagOffset);
    PutBe32(file, kReservedOffset, spec.reserved);
    std::copy(spec.version.begin(), spec.version.end(), file.begin() + kVersionOffset);
    const auto& kind = spec.compressed ? kCompressedKind : kStoredKind;
    std::copy(kind.begin(), kind.end(), file.begin() + kKindOffset);
    // Counts the payload as it lies in the file, so after compression if there is any, plus the
    // format's bias.
    PutBe32(file, kLengthOffset, static_cast<uint32_t>(payload.size()) + kLengthBias);
    // Taken over the uncompressed image, even in a compressed file. A CRC given in the spec
    // replaces it, which allows a file whose CRC does not match.
    uint16_t crc = spec.crc.value_or(Crc16(spec.image));
    file[kCrcOffset] = static_cast<uint8_t>(crc >> 8);
    file[kCrcOffset + 1] = static_cast<uint8_t>(crc);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

std::vector<uint8_t> MakeTlx27nFile(std::string_view version, bool compressed, uint32_t seed) {
    ImageFileSpec spec;
    spec.version = Version(version);
    spec.compressed = compressed;
    spec.image = PatternImage(firmformat::kTlx27nImageSize, seed);
    return MakeImageFile(spec);
}

} // namespace tlx27n::mkimage
