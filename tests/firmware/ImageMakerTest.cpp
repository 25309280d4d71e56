// SPDX-License-Identifier: MIT
// tlx27n-mkimage writes files that the reader accepts or rejects as asked.
#include "ImageMaker.h"

#include "Crc16.h"
#include "FirmFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace tlx27n;

// Runs the built tool as a separate process and reads its output back from a directory made for
// each test.
class MkImage : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into the string's own buffer, so pattern afterwards holds
        // the real directory.
        std::string pattern = (fs::temp_directory_path() / "tlx27n-mkimage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the tool with `args` and returns its exit status.
    int Run(const std::string& args) {
        // The command goes through a shell, so file names in args must come quoted from Path.
        // Messages on stderr are dropped; tests see just the status.
        std::string command = std::string(TLX27N_MKIMAGE_PATH) + " " + args + " 2>/dev/null";
        int status = std::system(command.c_str());
        // system returns a wait status, not the exit code, so it has to be unpacked. -1 stands for
        // a command that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<uint8_t> Read(const std::string& name) {
        // Opening at the end makes tellg give the file size. A file that cannot be opened yields
        // an empty vector, which callers must check before indexing.
        std::ifstream in(m_dir / name, std::ios::binary | std::ios::ate);
        std::vector<uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    // The quotes are for the shell only; Read and the streams take the bare name.
    std::string Path(const std::string& name) const { return "'" + (m_dir / name).string() + "'"; }

    fs::path m_dir;
};

// load is what CFirmFile::Load must return and type what GetType must give afterwards, even when
// the load failed: a bad CRC still leaves type 3, an unknown tag gives -1.
struct ToolCase {
    const char* args;
    int32_t load;
    int32_t type;
    bool compressed;
};

TEST_F(MkImage, WritesFilesAsAsked) {
    const ToolCase cases[] = {
        {"", 0, 3, false},
        {"-z -v 1.2.3", 0, 3, true},
        {"--tag J4M", 0, 2, false},
        {"-t W55C --compress", 0, 5, true},
        {"--bad-crc", -5, 3, false},
        {"-z --bad-crc", -5, 3, true},
        {"--size 98304 -z", -6, 3, true},
        {"--size 100", -5, 3, false},
        {"--tag ABCD", -5, -1, false},
    };
    for (const ToolCase& c : cases) {
        // The tool must exit with 0 in every row, also where the file it writes is one the reader
        // refuses.
        ASSERT_EQ(Run("-o " + Path("out.bin") + " " + c.args), 0) << c.args;
        std::vector<uint8_t> file = Read("out.bin");
        ASSERT_GE(file.size(), firmformat::kHeaderSize) << c.args;
        EXPECT_EQ(file[firmformat::kKindOffset + 2], c.compressed ? 'X' : 'G') << c.args;
        // A new reader for each row, so no type or image carries over from the previous file.
        CFirmFile firm;
        EXPECT_EQ(firm.Load(file.data(), file.size()), c.load) << c.args;
        EXPECT_EQ(firm.GetType(), c.type) << c.args;
    }
}

TEST_F(MkImage, VersionSeedAndInputChooseTheContent) {
    ASSERT_EQ(Run("-o " + Path("a.bin") + " -v 1.0.7 --seed 5"), 0);
    std::vector<uint8_t> file = Read("a.bin");
    CFirmFile firm;
    ASSERT_EQ(firm.Load(file.data(), file.size()), 0);
    std::array<uint8_t, 8> version{};
    firm.GetVersion(version);
    EXPECT_EQ(version, mkimage::Version("1.0.7"));
    uint32_t size = 0;
    const uint8_t* image = firm.GetImage(&size);
    const std::vector<uint8_t> pattern = mkimage::PatternImage(firmformat::kTlx27nImageSize, 5);
    EXPECT_EQ(std::vector<uint8_t>(image, image + size), pattern);
    // The long option must give the same file byte for byte, so the output depends on nothing but
    // the arguments.
    ASSERT_EQ(Run("-o " + Path("long.bin") + " --image-version 1.0.7 --seed 5"), 0);
    EXPECT_EQ(Read("long.bin"), file);

    // An image given as a file is taken as it stands.
    {
        std::ofstream raw(m_dir / "raw.img", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(pattern.data()),
                  static_cast<std::streamsize>(pattern.size()));
    }
    // The given image wins over --seed: the result equals the file made with seed 5 although 9 is
    // passed here.
    ASSERT_EQ(Run("-o " + Path("b.bin") + " -v 1.0.7 --seed 9 -i " + Path("raw.img")), 0);
    EXPECT_EQ(Read("b.bin"), file);
}

TEST_F(MkImage, RefusesBadArguments) {
    for (const char* args : {"", "-t", "--size many", "--seed -1", "--frobnicate"}) {
        // The empty row runs the tool with no arguments at all, so it lacks even -o; the others
        // name an output and fail on what follows it.
        std::string withOutput = *args == 0 ? "" : "-o " + Path("x.bin") + " " + args;
        EXPECT_EQ(Run(withOutput), 2) << args;
    }
    EXPECT_EQ(Run("-o " + Path("x.bin") + " -i " + Path("missing.img")), 2);
    // Checked once after the runs, since all that name an output share x.bin: a refusal must leave
    // no file behind.
    EXPECT_FALSE(fs::exists(m_dir / "x.bin"));
}

} // namespace
