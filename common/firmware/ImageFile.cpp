// SPDX-License-Identifier: MIT
#include "ImageFile.h"

#include <cstring>

namespace tlx27n {

// Reads firmware image files under a fixed size cap and puts a refused read into a sentence for
// users. The FileRead that the reading step returns carries the refusal, the errno and the size
// from which the sentence is built, so both calls need the same path.
FileRead ReadImageFile(const std::string& path) {
    return ReadRegularFile(path, kMaxImageFileSize);
}

std::string DescribeImageFileRefusal(const std::string& path, const FileRead& read) {
    switch (read.refusal) {
    case FileRefusal::Missing:
        return "cannot open " + path + ": " + std::strerror(read.error);
    case FileRefusal::Unreadable:
        return "cannot read " + path + ": " + std::strerror(read.error);
    case FileRefusal::TooLarge:
        return path + " is too large to be a firmware image (" + std::to_string(read.size) +
               " bytes, at most " + std::to_string(kMaxImageFileSize) + ")";
    default:
        return path + " " + DescribeRefusal(read) + ", not a firmware image file";
    }
}

} // namespace tlx27n
