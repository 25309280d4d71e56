// SPDX-License-Identifier: MIT
// Checks on files that need no unit: the diagnosis of a node that cannot be opened, and the
// description of firmware image files.
#include "Access.h"
#include "FirmwareImage.h"
#include "ImageMaker.h"
#include "TempDir.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace tlx27nctl;
namespace fs = std::filesystem;

namespace {

// A hidraw entry as sysfs shows it, with a plain file standing for the node.
void MakeEntry(const fs::path& root, int number, const std::string& hidId, bool node = true) {
    const fs::path dir = root / "sys/class/hidraw" / ("hidraw" + std::to_string(number)) / "device";
    fs::create_directories(dir);
    // HID_ID holds bus, vendor and product in hex, so 0003:00002A5C:00004015 is product 0x4015,
    // the number the test expects back.
    std::ofstream(dir / "uevent") << "DRIVER=hid-generic\nHID_ID=" << hidId << "\nHID_NAME=x\n";
    fs::create_directories(root / "dev");
    if (node) {
        std::ofstream(root / "dev" / ("hidraw" + std::to_string(number)));
    }
}

} // namespace

// Denials come from a callback that returns errno values, with 0 for a node that opens, so the
// result does not depend on file modes or on the user running the test.
TEST(Access, NamesTheFirstTlx27nNodeThatCannotBeOpened) {
    clitest::TempDir dir;
    const fs::path& root = dir.Path();
    MakeEntry(root, 0, "0003:0000046D:0000C52B");        // another device
    MakeEntry(root, 2, "0003:00002A5C:00004015");        // a unit, denied
    // Sorted as text, hidraw10 would come before hidraw2, so this entry catches an ordering by
    // name.
    MakeEntry(root, 10, "0003:00002A5C:00004014");       // a unit, denied, later in numeric order
    MakeEntry(root, 3, "0003:00002A5C:00005000");        // the vendor's other product
    MakeEntry(root, 4, "0003:00002A5C:00004017", false); // entry without a node
    std::map<std::string, int> errors = {
        {"hidraw0", EACCES}, {"hidraw2", EACCES}, {"hidraw10", EACCES}, {"hidraw3", EACCES}};
    std::vector<std::string> tried;
    // It captures errors by reference, so the changes made further down take effect at the next
    // call. A name not in the map reads as 0, an open that succeeds.
    const auto open = [&](const fs::path& node) {
        tried.push_back(node.filename().string());
        return errors[node.filename().string()];
    };
    auto problem = FindInaccessibleNode(root, open);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->node, root / "dev/hidraw2");
    EXPECT_EQ(problem->productId, 0x4015);
    // One entry also proves that the search stops at the first denial: hidraw10 is denied as well
    // but was not tried.
    EXPECT_EQ(tried, std::vector<std::string>{"hidraw2"}); // other devices are not touched
    const std::string advice = PermissionAdvice(*problem);
    EXPECT_NE(advice.find((root / "dev/hidraw2").string()), std::string::npos);
    EXPECT_NE(advice.find("packaging/70-tlx27n.rules"), std::string::npos);
    EXPECT_NE(advice.find("/etc/udev/rules.d"), std::string::npos);

    // Other open errors are not a permission problem; a node that opens is none either.
    errors["hidraw2"] = ENOENT;
    // hidraw0 and hidraw3 still answer EACCES here, so the empty result also shows that they are
    // passed over.
    errors["hidraw10"] = 0;
    EXPECT_FALSE(FindInaccessibleNode(root, open));
    // EPERM counts as a denial like EACCES, and the search has to go on past hidraw2, which still
    // fails with ENOENT.
    errors["hidraw10"] = EPERM;
    problem = FindInaccessibleNode(root, open);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->node, root / "dev/hidraw10");
    EXPECT_FALSE(FindInaccessibleNode(root / "missing", open));
}

// A row pairs a file with the verdict, a part of the reason and the storage text. The storage is
// still expected for rejected files, except for the one of three bytes.
TEST(FirmwareImage, DescribesGoodFilesAndSaysWhyOthersAreRejected) {
    namespace mk = tlx27n::mkimage;
    const auto good = mk::MakeTlx27nFile("1.0.9", false, 7);
    const auto packed = mk::MakeTlx27nFile("1.10", true, 7);
    mk::ImageFileSpec foreign;
    foreign.tag = mk::Tag("J4M");
    foreign.image = mk::PatternImage(0x18000, 3);
    mk::ImageFileSpec badCrc;
    badCrc.image = mk::PatternImage(0x1A000, 3);
    badCrc.crc = 0x1234;
    mk::ImageFileSpec shortImage;
    // 0x1A000 is 106496, so this image has 106495 bytes, and the expected reason quotes both
    // numbers.
    shortImage.image = mk::PatternImage(0x1A000 - 1, 3);
    mk::ImageFileSpec unknownTag;
    unknownTag.tag = mk::Tag("ABCD");
    unknownTag.image = mk::PatternImage(0x1A000, 3);
    mk::ImageFileSpec wrongInflate;
    wrongInflate.compressed = true;
    // The data inflates to 0x18000, or 98304, bytes, which is 8192 short of the 106496 an image
    // needs.
    wrongInflate.image = mk::PatternImage(0x18000, 3);
    auto truncated = good;
    // The header is left as it was and still gives the full length.
    truncated.resize(truncated.size() - 100);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool valid;
        const char* error; // a part of the reason
        const char* storage;
    };
    const Case cases[] = {
        {"stored", good, true, "", "stored (PRG)"},
        {"compressed", packed, true, "", "compressed (PRX)"},
        {"other product", mk::MakeImageFile(foreign), false, "another product", "stored (PRG)"},
        {"bad crc", mk::MakeImageFile(badCrc), false, "CRC", "stored (PRG)"},
        {"short image", mk::MakeImageFile(shortImage), false, "106495 bytes instead of 106496",
         "stored (PRG)"},
        {"unknown tag", mk::MakeImageFile(unknownTag), false, "unknown product tag \"ABCD\"",
         "stored (PRG)"},
        {"inflates short", mk::MakeImageFile(wrongInflate), false, "does not inflate",
         "compressed (PRX)"},
        {"truncated", truncated, false, "shorter than its header says", "stored (PRG)"},
        {"tiny", {'T', '2', '7'}, false, "too short", ""},
    };
    for (const auto& c : cases) {
        tlx27n::CFirmFile firm;
        const ImageInfo info = InspectImage(c.file, firm);
        EXPECT_EQ(info.forThisUnit, c.valid) << c.name;
        EXPECT_NE(info.error.find(c.error), std::string::npos) << c.name << ": " << info.error;
        EXPECT_EQ(info.storage, c.storage) << c.name;
    }
    tlx27n::CFirmFile firm;
    const ImageInfo info = InspectImage(good, firm);
    EXPECT_EQ(info.tag, "T27N");
    EXPECT_EQ(info.type, 3);
    EXPECT_EQ(info.versionText, "1.0.9");
    EXPECT_EQ(info.imageSize, 0x1A000u);
}

TEST(FirmwareImage, ReadsFilesAndRefusesWhatIsNoImage) {
    clitest::TempDir dir;
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadImageFile(dir.Path() / "missing.bin", bytes, error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos);
    // Linux lets a directory be opened for reading and fails at the read, so a check of the open
    // alone would miss this.
    EXPECT_FALSE(ReadImageFile(dir.Path(), bytes, error)); // a directory
    const fs::path big = dir.Path() / "big.bin";
    std::ofstream{big};
    // One byte over the limit. The file has to exist before it can be resized, hence the empty
    // stream above.
    fs::resize_file(big, kMaxImageFileSize + 1);
    EXPECT_FALSE(ReadImageFile(big, bytes, error));
    EXPECT_NE(error.find("too large"), std::string::npos);
    const fs::path small = dir.Path() / "small.bin";
    std::ofstream(small) << "abc";
    // Three bytes are no image, yet the read succeeds: judging the content is left to
    // InspectImage, which calls such a file too short.
    ASSERT_TRUE(ReadImageFile(small, bytes, error)) << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
}
