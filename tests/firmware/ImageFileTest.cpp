// SPDX-License-Identifier: MIT
// Reading image files from paths: only regular files within the size cap, anything else refused
// at once with what the path is (a FIFO nobody writes, a character device that never ends).
#include "ImageFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace tlx27n;
namespace fs = std::filesystem;

// Each test works in a directory of its own. A negative m_socket means no socket was opened, so
// TearDown has no descriptor to close.
class ImageFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the name must sit in a writable array; m_dir
        // takes it only after the call has succeeded.
        char pattern[] = "/tmp/tlximg.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // Binding is what creates the socket's file. The descriptor stays in m_socket until TearDown,
    // and there is room for one, so call this at most once per test.
    std::string Socket() {
        const std::string path = Path("socket");
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // copy adds no terminator: addr starts zeroed, and stopping one byte short keeps the last
        // zero in place.
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return path;
    }

    fs::path m_dir;
    int m_socket = -1;
};

TEST_F(ImageFileTest, RefusesWhatIsNoRegularFileSayingWhatItIs) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link's row below expects Fifo, so the refusal names what the link leads to, not the link
    // itself.
    fs::create_symlink(fifo, Path("link-to-fifo"));
    struct Case {
        std::string path;
        FileRefusal refusal;
        // Matched as a substring, so a row may give just the telling part of the message.
        std::string said;
    };
    const Case cases[] = {
        {Path("missing"), FileRefusal::Missing,
         "cannot open " + Path("missing") + ": No such file or directory"},
        {Path("missing/below"), FileRefusal::Missing, "No such file or directory"},
        {m_dir.string(), FileRefusal::Directory,
         m_dir.string() + " is a directory, not a firmware image file"},
        {fifo, FileRefusal::Fifo, fifo + " is a FIFO (named pipe), not a firmware image file"},
        {Path("link-to-fifo"), FileRefusal::Fifo, "is a FIFO (named pipe)"},
        {"/dev/zero", FileRefusal::CharacterDevice,
         "/dev/zero is a character device, not a firmware image file"},
        {Socket(), FileRefusal::Socket, "is a socket, not a firmware image file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // No process opens the FIFO for writing, so a plain blocking open would hang the test here
        // instead of failing it.
        const FileRead read = ReadImageFile(c.path);
        EXPECT_EQ(read.refusal, c.refusal);
        EXPECT_TRUE(read.bytes.empty());
        const std::string said = DescribeImageFileRefusal(c.path, read);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(ImageFileTest, ReadsRegularFilesUpToTheCap) {
    struct Case {
        const char* name;
        std::size_t size;
        bool ok;
    };
    const Case cases[] = {{"empty", 0, true},
                          {"small", 3, true},
                          {"at the cap", kMaxImageFileSize, true},
                          {"one byte over", kMaxImageFileSize + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        {
            // The inner scope closes the stream, so its bytes are in the file before resize_file
            // sets the length.
            std::ofstream out(path, std::ios::binary);
            // At most three bytes are really written; resize_file then extends the large cases
            // with zeros. "small" stays at three x, "empty" at none.
            out << std::string(std::min<std::size_t>(c.size, 3), 'x');
        }
        fs::resize_file(path, c.size);
        const FileRead read = ReadImageFile(path);
        EXPECT_EQ(read.Ok(), c.ok);
        if (c.ok) {
            ASSERT_EQ(read.bytes.size(), c.size);
            // The size test comes first because an empty vector has no element 0.
            EXPECT_TRUE(c.size == 0 || read.bytes[0] == 'x');
        } else {
            EXPECT_EQ(read.refusal, FileRefusal::TooLarge);
            EXPECT_EQ(DescribeImageFileRefusal(path, read),
                      path + " is too large to be a firmware image (" +
                          std::to_string(kMaxImageFileSize + 1) + " bytes, at most " +
                          std::to_string(kMaxImageFileSize) + ")");
        }
    }
    // Without permission (root reads anything, so only when not root).
    if (::geteuid() != 0) {
        // Reuses the three-byte file the loop left behind, which was readable until its mode
        // became 0.
        const std::string locked = Path("small");
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        const FileRead read = ReadImageFile(locked);
        EXPECT_EQ(read.refusal, FileRefusal::Unreadable);
        EXPECT_EQ(DescribeImageFileRefusal(locked, read),
                  "cannot read " + locked + ": Permission denied");
    }
}

} // namespace
