// SPDX-License-Identifier: MIT
#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tlx27n {
namespace {

FileRefusal KindRefusal(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileRefusal::None;
    }
    return S_ISDIR(mode)    ? FileRefusal::Directory
           : S_ISFIFO(mode) ? FileRefusal::Fifo
           : S_ISCHR(mode)  ? FileRefusal::CharacterDevice
           : S_ISBLK(mode)  ? FileRefusal::BlockDevice
           : S_ISSOCK(mode) ? FileRefusal::Socket
                            : FileRefusal::Unreadable;
}

FileRead Refused(FileRefusal refusal, int error = 0, std::size_t size = 0) {
    FileRead read;
    read.refusal = refusal;
    read.error = error;
    read.size = size;
    return read;
}

// ENOTDIR counts as missing too: it means that a parent in the path is not a directory, so nothing
// can exist below it.
FileRead Failed(int error) {
    return Refused(error == ENOENT || error == ENOTDIR ? FileRefusal::Missing
                                                       : FileRefusal::Unreadable,
                   error);
}

} // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return Failed(errno);
    }
    if (const FileRefusal kind = KindRefusal(st.st_mode); kind != FileRefusal::None) {
        return Refused(kind);
    }
    // Whatever the path names by now: the open does not wait, and fstat tells what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Failed(errno);
    }
    FileRead read;
    if (::fstat(fd, &st) != 0) {
        read = Failed(errno);
    } else if (const FileRefusal kind = KindRefusal(st.st_mode); kind != FileRefusal::None) {
        read = Refused(kind);
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        // The size is compared before the buffer is allocated, so an oversized file costs no
        // memory.
        read = Refused(FileRefusal::TooLarge, 0, static_cast<std::size_t>(st.st_size));
    } else {
        // One byte more than allowed tells a file that grew since fstat.
        read.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        // The vector's size is the room available and used is how much of it holds data; the two
        // are brought together after the loop.
        std::size_t used = 0;
        for (;;) {
            if (used == read.bytes.size()) {
                // The buffer doubles up to one byte above the limit. With a limit of 100 and a
                // file of 40 bytes at fstat, it holds 41, then 82, then 101 bytes. Once 101 are
                // filled it cannot grow, and the loop ends with used above the limit. A file that
                // reports size 0 but has content starts at one byte and grows the same way.
                read.bytes.resize(std::min(read.bytes.size() * 2, maxBytes + 1));
                if (used == read.bytes.size()) {
                    break;
                }
            }
            const ssize_t n = ::read(fd, read.bytes.data() + used, read.bytes.size() - used);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                // Assigning a new result drops the bytes read so far. EAGAIN, possible because the
                // descriptor is non-blocking, is reported as EIO and not retried.
                read = Failed(errno == EAGAIN ? EIO : errno);
                break;
            }
            if (n == 0) {
                break;
            }
            used += static_cast<std::size_t>(n);
        }
        // The size reported here is the number of bytes read, one above the limit, and not the
        // file's full size, since reading stopped there.
        if (read.Ok() && used > maxBytes) {
            read = Refused(FileRefusal::TooLarge, 0, used);
        } else if (read.Ok()) {
            read.bytes.resize(used);
        }
    }
    ::close(fd);
    return read;
}

// The phrases have no subject, so that the caller can put a path in front. The return after the
// switch serves values outside the enum.
std::string DescribeRefusal(const FileRead& read) {
    switch (read.refusal) {
    case FileRefusal::None:
        return "was read";
    case FileRefusal::Missing:
        return "does not exist";
    case FileRefusal::Unreadable:
        return std::string("cannot be read: ") + std::strerror(read.error);
    case FileRefusal::Directory:
        return "is a directory";
    case FileRefusal::Fifo:
        return "is a FIFO (named pipe)";
    case FileRefusal::CharacterDevice:
        return "is a character device";
    case FileRefusal::BlockDevice:
        return "is a block device";
    case FileRefusal::Socket:
        return "is a socket";
    case FileRefusal::TooLarge:
        return "is too large (" + std::to_string(read.size) + " bytes)";
    }
    return "cannot be read";
}

} // namespace tlx27n
