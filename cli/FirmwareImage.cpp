// SPDX-License-Identifier: MIT
#include "FirmwareImage.h"

#include "Words.h"

#include <cstdio>
#include <utility>

namespace tlx27nctl {
namespace ff = tlx27n::firmformat;

namespace {

// Reads four bytes, highest first, without a bounds check: the caller must know that at + 3 lies
// within the file. Each byte is widened before the shift, since a value of 0x80 or more shifted by
// 24 would not fit a signed int.
uint32_t Be32(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
           uint32_t{b[at + 3]};
}

// Bytes up to the first 0 (at most `size`), non-printable ones as \xNN.
std::string Printable(const uint8_t* bytes, std::size_t size) {
    // The limit matters because a field that fills its whole width has no 0 at its end. For
    // example, the bytes 0x41, 0x07, 0x00 give "A\x07", with the second byte written out as four
    // characters.
    std::string text;
    for (std::size_t i = 0; i < size && bytes[i] != 0; ++i) {
        if (bytes[i] >= 0x20 && bytes[i] < 0x7F) {
            text += static_cast<char>(bytes[i]);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", bytes[i]);
            text += buf;
        }
    }
    return text;
}

// Which check of the loader a file fails, told from its header.
std::string FormatProblem(const ImageInfo& info, const std::vector<uint8_t>& file, bool knownTag,
                          bool knownKind) {
    // The order counts: imageSize is known only once the tag is, and compressed says something
    // only once the kind is known, so the size checks come after both.
    if (!knownTag) {
        return "unknown product tag \"" + info.tag.value_or("") + "\"";
    }
    if (!knownKind) {
        return "unknown payload kind (neither PRG nor PRX)";
    }
    if (file.size() < ff::kHeaderSize + info.payloadSize) {
        return "the file is shorter than its header says (" + std::to_string(file.size()) +
               " bytes, header and payload need " +
               std::to_string(ff::kHeaderSize + info.payloadSize) + ")";
    }
    if (!info.compressed && info.payloadSize != info.imageSize) {
        return "the stored image has " + std::to_string(info.payloadSize) + " bytes instead of " +
               std::to_string(info.imageSize);
    }
    // Reached by elimination; no CRC is computed here.
    return "the image's CRC does not match the header's " + Hex(info.crc, 4);
}

} // namespace

bool ReadImageFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string& error) {
    tlx27n::FileRead read = tlx27n::ReadImageFile(path.string());
    // On a refusal bytes keeps its former content and only error is set.
    if (!read.Ok()) {
        error = tlx27n::DescribeImageFileRefusal(path.string(), read);
        return false;
    }
    error.clear();
    bytes = std::move(read.bytes);
    return true;
}

ImageInfo InspectImage(const std::vector<uint8_t>& file, tlx27n::CFirmFile& firm) {
    ImageInfo info;
    info.fileSize = file.size();
    // Loaded before the header is decoded, and the result is kept instead of returned at once, so
    // the fields below are filled for rejected files too.
    info.loadResult = firm.Load(file.data(), file.size());

    bool knownTag = false, knownKind = false;
    // Every fixed offset read in this block lies in the header, so this one size check covers them
    // all.
    if (file.size() >= ff::kHeaderSize) {
        info.tag = Printable(file.data() + ff::kTagOffset, ff::kTagSize);
        if (const auto* row = ff::FindProductTag(std::span<const uint8_t, ff::kTagSize>(
                file.data() + ff::kTagOffset, ff::kTagSize))) {
            knownTag = true;
            info.type = row->type;
            info.imageSize = row->imageSize;
        }
        const bool tlx27n = info.type == ff::kTypeTlx27n;
        info.product = tlx27n ? "TLX-27N" : "another product";
        info.productId = tlx27n ? "tlx27n" : "other";
        info.versionText = Printable(file.data() + ff::kVersionOffset, ff::kVersionSize);
        const auto kind = file.begin() + ff::kKindOffset;
        info.compressed = std::equal(ff::kCompressedKind.begin(), ff::kCompressedKind.end(), kind);
        knownKind =
            info.compressed || std::equal(ff::kStoredKind.begin(), ff::kStoredKind.end(), kind);
        info.storage = info.compressed ? "compressed (PRX)"
                       : knownKind     ? "stored (PRG)"
                                       : "unknown";
        info.storageId = info.compressed ? "compressed" : knownKind ? "stored" : "unknown";
        const uint32_t length = Be32(file, ff::kLengthOffset);
        // The stored length includes a fixed bias. The value is unsigned, so a length below the
        // bias would wrap to a huge size; it becomes 0 instead.
        info.payloadSize = length >= ff::kLengthBias ? length - ff::kLengthBias : 0;
        // High byte first: 0x12 followed by 0x34 gives 0x1234.
        info.crc = static_cast<uint16_t>(file[ff::kCrcOffset] << 8 | file[ff::kCrcOffset + 1]);
    }

    switch (info.loadResult) {
    case tlx27n::CFirmFile::kOk:
        // A good load proves only that the file is valid. An image for another product also gets
        // here, so callers must look at forThisUnit or error, not at loadResult alone.
        info.forThisUnit = firm.GetType() == ff::kTypeTlx27n;
        if (!info.forThisUnit) {
            info.error = "the image is firmware for another product (tag \"" +
                         info.tag.value_or("") + "\"), not for the TLX-27N";
        }
        break;
    case tlx27n::CFirmFile::kNoMemory:
        info.error = "not enough memory for the image";
        break;
    case tlx27n::CFirmFile::kBadPayload:
        info.error = "the compressed payload does not inflate to the " +
                     std::to_string(info.imageSize) + "-byte image";
        break;
    default:
        // The size is tested first because FormatProblem relies on header fields that stay unset
        // for a file shorter than the header.
        info.error = file.size() < ff::kHeaderSize
                         ? "the file is too short for a firmware image (" +
                               std::to_string(file.size()) + " bytes)"
                         : FormatProblem(info, file, knownTag, knownKind);
        break;
    }
    return info;
}

} // namespace tlx27nctl
