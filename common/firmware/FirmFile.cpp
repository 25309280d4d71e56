// SPDX-License-Identifier: MIT
#include "FirmFile.h"

#include "Crc16.h"

#include <algorithm>
#include <new>
#include <zlib.h>

namespace tlx27n {

namespace firmformat {

const ProductTag* FindProductTag(std::span<const uint8_t, kTagSize> tag) {
    auto it = std::find_if(kProductTags.begin(), kProductTags.end(), [&](const ProductTag& row) {
        return std::equal(row.tag.begin(), row.tag.end(), tag.begin());
    });
    return it == kProductTags.end() ? nullptr : &*it;
}

} // namespace firmformat

using namespace firmformat;

namespace {

// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit an
// int. The caller must have checked that four bytes exist at the offset.
uint32_t ReadBe32(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint16_t ReadBe16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

bool KindIs(std::span<const uint8_t> bytes, const std::array<uint8_t, kKindSize>& kind) {
    return std::equal(kind.begin(), kind.end(), bytes.begin() + kKindOffset);
}

// Inflates a whole zlib stream into exactly `out`; any other outcome is a bad payload.
bool Inflate(std::span<const uint8_t> payload, std::span<uint8_t> out) {
    // The variable carries the buffer's capacity in and the inflated length out. A stream that is
    // too long makes uncompress fail, and one that is too short leaves the length below the size
    // of out.
    uLongf produced = out.size();
    int rc = uncompress(out.data(), &produced, payload.data(), payload.size());
    return rc == Z_OK && produced == out.size();
}

} // namespace

int32_t CFirmFile::Load(const uint8_t* pFile, std::size_t nFileSize) {
    m_nType = -1;
    if (pFile == nullptr || nFileSize < kTagSize) {
        return kBadFormat;
    }
    std::span<const uint8_t> file(pFile, nFileSize);
    const ProductTag* product = FindProductTag(file.first<kTagSize>());
    if (product == nullptr) {
        return kBadFormat;
    }
    m_nType = product->type;

    if (file.size() < kHeaderSize) {
        return kBadFormat;
    }
    bool compressed = KindIs(file, kCompressedKind);
    if (!compressed && !KindIs(file, kStoredKind)) {
        return kBadFormat;
    }
    uint32_t declared = ReadBe32(file, kLengthOffset);
    uint16_t crc = ReadBe16(file, kCrcOffset);
    // A length below the bias would make the payload negative; one past the end is a cut file.
    if (declared < kLengthBias || file.size() - kHeaderSize < declared - kLengthBias) {
        return kBadFormat;
    }
    std::span<const uint8_t> payload = file.subspan(kHeaderSize, declared - kLengthBias);
    // A stored payload has to match the image size exactly. The size of a compressed one is known
    // only after inflating.
    if (!compressed && payload.size() != product->imageSize) {
        return kBadFormat;
    }

    // The image is built in its own buffer, so a bad payload or CRC leaves the kept one untouched.
    // The nothrow form turns a failed allocation into kNoMemory.
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[product->imageSize]);
    if (!image) {
        return kNoMemory;
    }
    std::span<uint8_t> out(image.get(), product->imageSize);
    if (!compressed) {
        std::copy(payload.begin(), payload.end(), out.begin());
    } else if (!Inflate(payload, out)) {
        return kBadPayload;
    }
    if (Crc16(out) != crc) {
        return kBadFormat;
    }

    m_pImage = std::move(image);
    m_nImageSize = product->imageSize;
    m_nImageCrc = crc;
    std::copy_n(file.begin() + kVersionOffset, kVersionSize, m_version.begin());
    return kOk;
}

// Copies the raw field, which has no terminating 0 when the version text fills all eight bytes.
void CFirmFile::GetVersion(std::span<uint8_t, kVersionSize> version) const {
    std::copy(m_version.begin(), m_version.end(), version.begin());
}

// The object keeps ownership: the pointer is valid until the next successful Load or the object's
// destruction. Either out parameter may be null.
const uint8_t* CFirmFile::GetImage(uint32_t* pSize, uint16_t* pCrc) const {
    if (pSize != nullptr) {
        *pSize = m_nImageSize;
    }
    if (pCrc != nullptr) {
        *pCrc = m_nImageCrc;
    }
    return m_pImage.get();
}

} // namespace tlx27n
