// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to CFirmFile::Load after a good file was loaded, and checks that the
// reader either keeps a consistent new image or leaves the previous one untouched.
#include "Crc16.h"
#include "FirmFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace tlx27n;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A stored TLX-27N file of zero bytes: its CRC is 0, so it needs no image maker.
std::vector<uint8_t> ZeroImageFile() {
    using namespace firmformat;
    std::vector<uint8_t> file(kHeaderSize + kTlx27nImageSize);
    std::memcpy(file.data() + kTagOffset, "T27N", kTagSize);
    std::memcpy(file.data() + kVersionOffset, "0.0.1", 5);
    std::memcpy(file.data() + kKindOffset, kStoredKind.data(), kKindSize);
    uint32_t length = kTlx27nImageSize + kLengthBias;
    for (std::size_t i = 0; i < 4; ++i) {
        file[kLengthOffset + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> previous = ZeroImageFile();
    CFirmFile firm;
    Require(firm.Load(previous.data(), previous.size()) == CFirmFile::kOk);

    int32_t result = firm.Load(data, size);
    uint32_t imageSize = 0;
    uint16_t crc = 0;
    const uint8_t* image = firm.GetImage(&imageSize, &crc);
    std::array<uint8_t, firmformat::kVersionSize> version{};
    firm.GetVersion(version);
    Require(image != nullptr);
    if (result == CFirmFile::kOk) {
        const auto* product = firmformat::FindProductTag(std::span<const uint8_t, 4>(data, 4));
        Require(product != nullptr && product->type == firm.GetType());
        Require(imageSize == product->imageSize);
        Require(Crc16({image, imageSize}) == crc);
        Require(std::memcmp(version.data(), data + firmformat::kVersionOffset, 8) == 0);
    } else {
        Require(result == CFirmFile::kBadFormat || result == CFirmFile::kBadPayload ||
                result == CFirmFile::kNoMemory);
        Require(imageSize == firmformat::kTlx27nImageSize && crc == 0);
        Require(std::memcmp(version.data(), "0.0.1\0\0\0", 8) == 0);
        for (uint32_t i = 0; i < imageSize; i += 4096) {
            Require(image[i] == 0);
        }
    }
    return 0;
}
