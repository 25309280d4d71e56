// SPDX-License-Identifier: MIT
// Reading a small file whole without ever waiting on what its path names. Only a regular file is
// read: a FIFO, a device, a socket or a directory in its place is refused at once (a FIFO's
// open or read would wait for a writer, a device's read may never end), with what the path is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tlx27n {

enum class FileRefusal {
    None,            // read
    Missing,         // nothing at the path
    Unreadable,      // no permission, or an error while opening or reading
    Directory,       // the path is a directory
    Fifo,            // a FIFO (named pipe)
    CharacterDevice, // a character device
    BlockDevice,     // a block device
    Socket,          // a socket
    TooLarge,        // a regular file larger than allowed
};

struct FileRead {
    FileRefusal refusal = FileRefusal::None;
    int error = 0;              // errno, for Missing and Unreadable
    std::size_t size = 0;       // the file's size, for TooLarge
    std::vector<uint8_t> bytes; // the whole file, when read

    bool Ok() const { return refusal == FileRefusal::None; }
};

// Reads the whole regular file at path when it has at most maxBytes bytes. The path is looked
// at before it is opened (so no device is ever opened), opened non-blocking and looked at again
// through the open file, which is what is read.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// What the path is, in words, for a refusal: "is a FIFO (named pipe)", "does not exist",
// "cannot be read: Permission denied", "has 17000000 bytes, more than 16777216", ...
std::string DescribeRefusal(const FileRead& read);

} // namespace tlx27n
