// SPDX-License-Identifier: MIT
// Reading and checking a firmware image file with CFirmFile, with the reason in words when the
// file is rejected.
#pragma once

#include "FirmFile.h"
#include "ImageFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tlx27nctl {

using tlx27n::kMaxImageFileSize;

// Reads the whole file; false with `error` set when it is not a regular file, cannot be read
// or is too large (refused at once, without waiting on what the path names).
bool ReadImageFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string& error);

struct ImageInfo {
    int32_t loadResult = 0;   // CFirmFile::Load
    bool forThisUnit = false; // loaded, and firmware for the TLX-27N (type 3)
    std::string error;        // why it is rejected; empty when forThisUnit
    // Header fields; present when the file is long enough to hold a header.
    std::optional<std::string> tag; // printable ("J4M", "T27N", "\x01...")
    int32_t type = -1;
    std::string product;               // "TLX-27N" or "another product"
    const char* productId = "other";   // "tlx27n" or "other"
    std::string versionText;           // the version field up to its first 0 byte
    std::string storage;               // "stored (PRG)", "compressed (PRX)" or "unknown"
    const char* storageId = "unknown"; // "stored", "compressed" or "unknown"
    bool compressed = false;
    uint32_t payloadSize = 0;
    uint32_t imageSize = 0; // expected size for the tag
    uint16_t crc = 0;       // from the header
    std::size_t fileSize = 0;
};

// Loads `file` into `firm` and describes it.
ImageInfo InspectImage(const std::vector<uint8_t>& file, tlx27n::CFirmFile& firm);

} // namespace tlx27nctl
