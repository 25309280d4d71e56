// SPDX-License-Identifier: MIT
#include "transport/HidNode.h"

#include "RegularFile.h"
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tlx27n {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxUeventBytes = 8192;
constexpr int kConnectTimeoutMs = 1000;

// Adds a slash only where one is lacking: "/" gives "/sys/...", "/tmp/x" gives "/tmp/x/sys/...",
// and an empty root counts as "/".
std::string Join(const std::string& root, std::string_view rest) {
    std::string path = root;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += rest;
    return path;
}

std::string EntryDir(const std::string& root, unsigned n) {
    return Join(root, "sys/class/hidraw/hidraw" + std::to_string(n) + "/device/");
}

// Eight digits are the most that 32 bits hold. The whole text must be digits: "00002A5C" gives
// 0x2A5C, while "12G" and "0x12" fail because parsing stops early.
bool ParseHex(std::string_view text, uint32_t& value) {
    if (text.empty() || text.size() > 8) {
        return false;
    }
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 16);
    return result.ec == std::errc() && result.ptr == end;
}

// Rounds down to whole milliseconds, so less than one left counts as expired. The cap of 2^30
// keeps a distant deadline within poll's int.
int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Hang-up or error makes the wait fail even when POLLOUT is set too, so Write stops instead of
// trying again.
bool WaitWritable(int fd, Clock::time_point deadline) {
    for (;;) {
        const int left = RemainingMs(deadline);
        if (left <= 0) {
            return false;
        }
        pollfd pfd{fd, POLLOUT, 0};
        const int rc = ::poll(&pfd, 1, left);
        if (rc < 0 && errno == EINTR) {
            continue;
        }
        return rc > 0 && (pfd.revents & POLLOUT) != 0 &&
               (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

int ConnectSeqpacket(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The equal case is refused as well, because the terminating zero copied below needs a byte of
    // its own.
    if (path.size() >= sizeof(addr.sun_path)) {
        return -1;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // A blocking connect waits for room in the listener's backlog, bounded by the send timeout.
    timeval tv{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    } while (rc < 0 && errno == EINTR);
    // Non-blocking mode comes only after connecting; set earlier, a full backlog would fail the
    // connect at once instead of waiting.
    const int flags = rc == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The type is checked on the opened descriptor, since the path may name something else by now than
// when Open looked at it. O_NOCTTY keeps a terminal found there from becoming the controlling one.
int OpenCharDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string HidRoot() {
    const char* root = std::getenv("TLX27N_HID_ROOT");
    return root != nullptr && root[0] != '\0' ? std::string(root) : std::string("/");
}

std::vector<unsigned> ListHidrawEntries(const std::string& root) {
    std::vector<unsigned> entries;
    DIR* dir = ::opendir(Join(root, "sys/class/hidraw").c_str());
    if (dir == nullptr) {
        return entries;
    }
    constexpr std::string_view kPrefix = "hidraw";
    while (const dirent* de = ::readdir(dir)) {
        const std::string_view name = de->d_name;
        if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) {
            continue;
        }
        const std::string_view digits = name.substr(kPrefix.size());
        unsigned n = 0;
        const auto* end = digits.data() + digits.size();
        // The digits must reach the end of the name, so "hidraw3x" is skipped.
        const auto result = std::from_chars(digits.data(), end, n, 10);
        if (result.ec == std::errc() && result.ptr == end) {
            entries.push_back(n);
        }
    }
    ::closedir(dir);
    // readdir gives no useful order, and CHidLink::Search lets the last match win, so the order
    // decides which unit is chosen. Sorting numbers puts 10 after 2, and "hidraw1" and "hidraw01"
    // would both yield 1, hence the removal of duplicates.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// The first HID_ID line decides: if it is malformed, later ones are not tried. For
// "HID_ID=0003:00002A5C:00004014" the colons are at 4 and 13 of the value, giving bus 3, vendor
// 0x2A5C and product 0x4014. A third colon lands in the product part and fails there.
std::optional<HidId> ParseHidId(const std::string& ueventText) {
    constexpr std::string_view kKey = "HID_ID=";
    std::string_view text = ueventText;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.starts_with(kKey)) {
            continue;
        }
        const std::string_view value = line.substr(kKey.size());
        const std::size_t c1 = value.find(':');
        const std::size_t c2 = c1 == std::string_view::npos ? c1 : value.find(':', c1 + 1);
        // Covers a missing first colon too, since c2 then takes over c1's npos.
        if (c2 == std::string_view::npos) {
            return std::nullopt;
        }
        HidId id;
        if (!ParseHex(value.substr(0, c1), id.bus) ||
            !ParseHex(value.substr(c1 + 1, c2 - c1 - 1), id.vendor) ||
            !ParseHex(value.substr(c2 + 1), id.product)) {
            return std::nullopt;
        }
        return id;
    }
    return std::nullopt;
}

std::optional<HidId> ReadHidId(const std::string& root, unsigned n) {
    const FileRead read = ReadRegularFile(EntryDir(root, n) + "uevent", kMaxUeventBytes);
    if (!read.Ok()) {
        return std::nullopt;
    }
    return ParseHidId(std::string(read.bytes.begin(), read.bytes.end()));
}

std::optional<std::vector<uint8_t>> ReadReportDescriptor(const std::string& root, unsigned n) {
    FileRead read = ReadRegularFile(EntryDir(root, n) + "report_descriptor",
                                    hid::ReportDescriptor::kMaxDescriptorBytes);
    if (!read.Ok() || read.bytes.empty()) {
        return std::nullopt;
    }
    // The bytes are a member of a local, which a plain return would copy.
    return std::move(read.bytes);
}

std::string HidrawNodePath(const std::string& root, unsigned n) {
    return Join(root, "dev/hidraw" + std::to_string(n));
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
CHidNode::CHidNode(CHidNode&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_bSocket(other.m_bSocket) {}

CHidNode& CHidNode::operator=(CHidNode&& other) noexcept {
    // Without this test, assigning a node to itself would close its own descriptor.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_bSocket = other.m_bSocket;
    }
    return *this;
}

CHidNode::~CHidNode() {
    Close();
}

// The file type picks the way to open. For other types m_fd keeps the -1 that Close left, and the
// result is false.
bool CHidNode::Open(const std::string& path) {
    Close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    if (S_ISCHR(st.st_mode)) {
        m_fd = OpenCharDevice(path);
        m_bSocket = false;
    } else if (S_ISSOCK(st.st_mode)) {
        m_fd = ConnectSeqpacket(path);
        m_bSocket = true;
    }
    return m_fd >= 0;
}

void CHidNode::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// If a device takes 20 of 36 bytes, the next round offers the other 16 under the same deadline. A
// full queue waits for room; any other error, or a write of 0 bytes, ends in failure.
bool CHidNode::Write(std::span<const uint8_t> message, int timeoutMs) const {
    if (m_fd < 0 || message.empty()) {
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    std::size_t done = 0;
    while (done < message.size()) {
        const uint8_t* data = message.data() + done;
        const std::size_t left = message.size() - done;
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
        // process.
        const ssize_t n = m_bSocket ? ::send(m_fd, data, left, MSG_NOSIGNAL | MSG_DONTWAIT)
                                    : ::write(m_fd, data, left);
        if (n > 0) {
            // A socket message goes out whole; a character device may take a part.
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        const bool wouldBlock =
            n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS);
        if (!wouldBlock || !WaitWritable(m_fd, deadline)) {
            return false;
        }
    }
    return true;
}

// A timeout of 0 or less still polls once, so a message already queued is returned.
CHidNode::ReadResult CHidNode::Read(std::span<uint8_t> buffer, int timeoutMs, int wakeFd,
                                    std::size_t& length) const {
    length = 0;
    if (m_fd < 0 || buffer.empty()) {
        return ReadResult::Dead;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        pollfd pfd[2] = {{m_fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int rc = ::poll(pfd, wakeFd >= 0 ? 2 : 1, RemainingMs(deadline));
        if (rc < 0 && errno == EINTR) {
            continue;
        }
        if (rc < 0) {
            return ReadResult::Dead;
        }
        // Tested before the data, so an interrupt wins even when a report is waiting too.
        if (wakeFd >= 0 && pfd[1].revents != 0) {
            return ReadResult::Interrupted;
        }
        if (rc == 0) {
            return ReadResult::Timeout;
        }
        if ((pfd[0].revents & POLLNVAL) != 0) {
            return ReadResult::Dead;
        }
        // Data, hang-up or error: read tells them apart (queued messages come before the end).
        const ssize_t n = m_bSocket ? ::recv(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT)
                                    : ::read(m_fd, buffer.data(), buffer.size());
        if (n > 0) {
            length = static_cast<std::size_t>(n);
            return ReadResult::Data;
        }
        // After a hang-up poll returns at once each time, so "no data" must then count as Dead or
        // the loop would spin. Without one it was a false wake-up, and waiting goes on until the
        // deadline.
        const bool hungUp = (pfd[0].revents & (POLLHUP | POLLERR)) != 0;
        if (n < 0 && !hungUp && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (RemainingMs(deadline) <= 0) {
                return ReadResult::Timeout;
            }
            continue;
        }
        return ReadResult::Dead;
    }
}

} // namespace tlx27n
