// SPDX-License-Identifier: MIT
// Reading a firmware image file from a path: only a regular file of at most kMaxImageFileSize
// bytes, never waiting on what the path names, and a refusal that says what the path is. The
// command line reads image files through this; the tray program reads them with the same
// ReadRegularFile under its own, smaller cap (controller/firmware/FirmwareSource.h), which
// also bounds its download.
#pragma once

#include "RegularFile.h"

#include <cstddef>
#include <string>

namespace tlx27n {

// Image files are about 100 KB; anything far larger is not one.
inline constexpr std::size_t kMaxImageFileSize = 16u << 20;

FileRead ReadImageFile(const std::string& path);

// Why the file at path is not taken as an image file, in words for users:
// "/tmp/fifo is a FIFO (named pipe), not a firmware image file", "cannot open /x: No such file
// or directory", "cannot read /y: Permission denied", "/big.bin is too large to be a firmware image
// (17000000 bytes, at most 16777216)".
std::string DescribeImageFileRefusal(const std::string& path, const FileRead& read);

} // namespace tlx27n
