// SPDX-License-Identifier: MIT
// The firmware image file reader and the CRC-16, on files made by the image maker.
#include "FirmFile.h"

#include "Crc16.h"
#include "ImageMaker.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {

using namespace tlx27n;
using mkimage::ImageFileSpec;
using mkimage::PutBe32;

// Bit at a time, straight from the polynomial: the reference for the table-driven CRC.
uint16_t SlowCrc(const std::vector<uint8_t>& data) {
    uint16_t crc = 0;
    for (uint8_t byte : data) {
        // The shift binds tighter than the xor: the byte goes into the upper eight bits of the
        // register, so its highest bit is handled first.
        crc = static_cast<uint16_t>(crc ^ byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // The cast drops the bit shifted out at the top. For the single byte 0x01 the register
            // starts at 0x0100, reaches 0x8000 after seven shifts, and the eighth gives 0x10000 ^
            // 0x8005, cut to 0x8005.
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
        }
    }
    return crc;
}

TEST(Crc16, MatchesCatalogueCheckValueAndBitwiseReference) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc16({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xFEE8);
    // Empty input leaves the starting value 0 unchanged.
    EXPECT_EQ(Crc16({}), 0);
    for (uint32_t seed : {1U, 2U, 77U}) {
        std::vector<uint8_t> data = mkimage::PatternImage(1000 + seed, seed);
        EXPECT_EQ(Crc16(data), SlowCrc(data)) << seed;
        // Fed in two pieces, the CRC is the same as in one.
        std::span<const uint8_t> all(data);
        // The second argument is the CRC so far: the value of the first 333 bytes is carried into
        // the rest.
        EXPECT_EQ(Crc16(all.subspan(333), Crc16(all.first(333))), Crc16(all)) << seed;
    }
}

// Describes a well-formed file. The size is also the seed of the pattern, so a test can rebuild
// the expected image from its size alone.
ImageFileSpec Spec(std::string_view tag, std::size_t size, bool compressed) {
    ImageFileSpec spec;
    spec.tag = mkimage::Tag(tag);
    spec.version = mkimage::Version("2.1.3");
    spec.compressed = compressed;
    spec.image = mkimage::PatternImage(size, static_cast<uint32_t>(size));
    return spec;
}

// One file and what loading it must give. The file is held as a function, so its bytes are built
// only when a test asks for them.
struct LoadCase {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    // 0 when loaded, -6 where a compressed payload does not inflate to the product's image size,
    // -5 for the other failures in the table.
    int32_t result;
    // Set from the tag even when the load fails later; -1 only where the first four bytes are no
    // known tag or are not all there.
    int32_t type;
};

// Makes a complete file and then changes it. The length and CRC fields stay as they were made
// unless the edit itself rewrites them.
std::vector<uint8_t> Edited(ImageFileSpec spec,
                            const std::function<void(std::vector<uint8_t>&)>& edit) {
    std::vector<uint8_t> file = mkimage::MakeImageFile(spec);
    edit(file);
    return file;
}

const uint32_t kT27nSize = firmformat::kTlx27nImageSize;

// The edits rely on the header layout: payload kind at offset 18, big-endian length at 20, CRC at
// 24 and payload from 26. The length counts the payload plus the two CRC bytes, so 0 and 1 are too
// small to be valid. FailedLoadKeepsThePreviousImageButNotItsType runs the failing rows again on a
// loaded object.
const LoadCase kLoadCases[] = {
    {"T27N stored", [] { return mkimage::MakeImageFile(Spec("T27N", kT27nSize, false)); }, 0, 3},
    {"T27N compressed", [] { return mkimage::MakeImageFile(Spec("T27N", kT27nSize, true)); }, 0, 3},
    {"KVB1 stored", [] { return mkimage::MakeImageFile(Spec("KVB1", 0x18000, false)); }, 0, 2},
    {"J4M stored", [] { return mkimage::MakeImageFile(Spec("J4M", 0x18000, false)); }, 0, 2},
    {"J6M compressed", [] { return mkimage::MakeImageFile(Spec("J6M", 0x1A000, true)); }, 0, 4},
    {"W55C stored", [] { return mkimage::MakeImageFile(Spec("W55C", 0x1A000, false)); }, 0, 5},
    {"trailing bytes after the payload",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { f.resize(f.size() + 9); }); },
     0, 3},
    {"stored payload one byte short",
     [] { return mkimage::MakeImageFile(Spec("T27N", kT27nSize - 1, false)); }, -5, 3},
    {"stored payload one byte long",
     [] { return mkimage::MakeImageFile(Spec("T27N", kT27nSize + 1, false)); }, -5, 3},
    {"compressed image of another product's size",
     [] { return mkimage::MakeImageFile(Spec("T27N", 0x18000, true)); }, -6, 3},
    {"compressed image one byte too long",
     [] { return mkimage::MakeImageFile(Spec("T27N", kT27nSize + 1, true)); }, -6, 3},
    {"compressed payload that is no zlib stream",
     [] { return Edited(Spec("T27N", kT27nSize, true), [](auto& f) { f[26] ^= 0xFF; }); }, -6, 3},
    {"compressed stream cut short",
     [] {
         return Edited(Spec("T27N", kT27nSize, true), [](auto& f) {
             f.resize(f.size() - 100);
             // The length has to match the shortened file, or the load would stop at the length
             // check with -5 and never inflate. A file cut to 1026 bytes gets 1026 - 26 + 2 =
             // 1002.
             PutBe32(f, 20, static_cast<uint32_t>(f.size() - 26 + 2));
         });
     },
     -6, 3},
    {"unknown tag", [] { return mkimage::MakeImageFile(Spec("T27X", kT27nSize, false)); }, -5, -1},
    {"three-letter tag without its 0 byte",
     [] { return mkimage::MakeImageFile(Spec("J4MX", 0x18000, false)); }, -5, -1},
    {"unknown payload kind",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { f[18] = 'Z'; }); }, -5, 3},
    {"header CRC wrong",
     [] {
         ImageFileSpec spec = Spec("T27N", kT27nSize, false);
         // The image stays intact and only the header's CRC is off by one. The next row does the
         // reverse and changes a payload byte under a correct CRC.
         spec.crc = static_cast<uint16_t>(Crc16(spec.image) + 1);
         return mkimage::MakeImageFile(spec);
     },
     -5, 3},
    {"stored payload byte changed",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { f[5000] ^= 0x10; }); }, -5,
     3},
    {"length field past the end",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { f.pop_back(); }); }, -5, 3},
    {"length field of 0",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { PutBe32(f, 20, 0); }); }, -5,
     3},
    {"length field of 1",
     [] { return Edited(Spec("T27N", kT27nSize, true), [](auto& f) { PutBe32(f, 20, 1); }); }, -5,
     3},
    {"length field at its maximum",
     [] {
         // A bounds check done in 32 bits would wrap: 0xFFFFFFFF plus the 24 bytes before the CRC
         // is 23, which looks as if it fits.
         return Edited(Spec("T27N", kT27nSize, true), [](auto& f) { PutBe32(f, 20, 0xFFFFFFFF); });
     },
     -5, 3},
    {"header only", [] { return Edited(Spec("T27N", 0, false), [](auto&) {}); }, -5, 3},
    {"header cut at 25 bytes",
     [] { return Edited(Spec("T27N", kT27nSize, false), [](auto& f) { f.resize(25); }); }, -5, 3},
    {"only the tag",
     [] {
         // Four bytes are enough to tell the type, though the rest of the header is absent.
         return std::vector<uint8_t>{'T', '2', '7', 'N'};
     },
     -5, 3},
    {"three bytes",
     [] {
         return std::vector<uint8_t>{'T', '2', '7'};
     },
     -5, -1},
    {"empty", [] { return std::vector<uint8_t>{}; }, -5, -1},
};

// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, ResultAndType) {
    const LoadCase& c = GetParam();
    std::vector<uint8_t> file = c.file();
    CFirmFile firm;
    EXPECT_EQ(firm.Load(file.data(), file.size()), c.result);
    EXPECT_EQ(firm.GetType(), c.type);
    uint32_t size = 0;
    uint16_t crc = 0;
    const uint8_t* image = firm.GetImage(&size, &crc);
    // The object is new here, so a failed load has no earlier image to fall back on and GetImage
    // gives null and size 0.
    if (c.result != 0) {
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(size, 0U);
        return;
    }
    // The kept image is the payload (inflated), with the header's CRC and version.
    ASSERT_NE(image, nullptr);
    const firmformat::ProductTag* product =
        firmformat::FindProductTag(std::span<const uint8_t, 4>(file.data(), 4));
    ASSERT_NE(product, nullptr);
    ASSERT_EQ(size, product->imageSize);
    // Spec used the size as the seed, so the same call gives the image the file was made from.
    const std::vector<uint8_t> expected = mkimage::PatternImage(size, size);
    EXPECT_EQ(std::vector<uint8_t>(image, image + size), expected);
    EXPECT_EQ(crc, Crc16(expected));
    std::array<uint8_t, 8> version{};
    firm.GetVersion(version);
    EXPECT_EQ(version, mkimage::Version("2.1.3"));
}

INSTANTIATE_TEST_SUITE_P(Files, LoadTest, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores: "T27N
                                 // stored" becomes "T27N_stored". Two case names must not become
                                 // equal by this. The cast is needed because isalnum is undefined
                                 // for negative char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// A file laid out byte by byte, apart from the layout constants that the reader and the image
// maker share: tag, an unread number, version, kind, big-endian length + 2 and CRC, payload.
TEST(FirmFile, ReadsAFileLaidOutByHand) {
    const std::vector<uint8_t> image = mkimage::PatternImage(0x1A000, 3);
    // Taken with the bitwise reference, so the reader's CRC is not checked against itself. It
    // covers the plain image even when the payload is compressed.
    const uint16_t crc = SlowCrc(image);
    for (bool compressed : {false, true}) {
        std::vector<uint8_t> payload = image;
        if (compressed) {
            // compressBound gives the largest size the output can need; compress then writes the
            // real size back, and the second resize trims the buffer to it.
            uLongf size = compressBound(image.size());
            payload.resize(size);
            ASSERT_EQ(compress(payload.data(), &size, image.data(), image.size()), Z_OK);
            payload.resize(size);
        }
        // The two CRC bytes count too: the stored image of 0x1A000 bytes gives 0x1A002, written as
        // 00 01 A0 02.
        const auto length = static_cast<uint32_t>(payload.size() + 2);
        std::vector<uint8_t> file = {'T',
                                     '2',
                                     '7',
                                     'N',
                                     0xDE,
                                     0xAD,
                                     0xBE,
                                     0xEF,
                                     '0',
                                     '1',
                                     '.',
                                     '2',
                                     '3',
                                     0,
                                     0,
                                     0,
                                     'P',
                                     'R',
                                     static_cast<uint8_t>(compressed ? 'X' : 'G'),
                                     0,
                                     static_cast<uint8_t>(length >> 24),
                                     static_cast<uint8_t>(length >> 16),
                                     static_cast<uint8_t>(length >> 8),
                                     static_cast<uint8_t>(length),
                                     static_cast<uint8_t>(crc >> 8),
                                     static_cast<uint8_t>(crc)};
        // The payload has to start right at offset 26, so the header is measured before anything
        // is appended.
        ASSERT_EQ(file.size(), 26U);
        file.insert(file.end(), payload.begin(), payload.end());

        CFirmFile firm;
        ASSERT_EQ(firm.Load(file.data(), file.size()), 0) << compressed;
        EXPECT_EQ(firm.GetType(), 3);
        uint32_t size = 0;
        uint16_t kept = 0;
        const uint8_t* loaded = firm.GetImage(&size, &kept);
        ASSERT_EQ(size, 0x1A000U);
        EXPECT_EQ(std::vector<uint8_t>(loaded, loaded + size), image);
        EXPECT_EQ(kept, crc);
        std::array<uint8_t, 8> version{};
        firm.GetVersion(version);
        EXPECT_EQ(version, (std::array<uint8_t, 8>{'0', '1', '.', '2', '3', 0, 0, 0}));
    }
}

TEST(FirmFile, StartsEmpty) {
    CFirmFile firm;
    // The outputs start at non-zero values here, so the checks prove that an empty object really
    // clears them.
    uint32_t size = 1;
    uint16_t crc = 1;
    EXPECT_EQ(firm.GetImage(&size, &crc), nullptr);
    EXPECT_EQ(size, 0U);
    EXPECT_EQ(crc, 0);
    EXPECT_EQ(firm.GetType(), -1);
    std::array<uint8_t, 8> version{1, 1, 1, 1, 1, 1, 1, 1};
    firm.GetVersion(version);
    EXPECT_EQ(version, (std::array<uint8_t, 8>{}));
    // A null pointer is refused with -5 even though the length given with it is not 0.
    EXPECT_EQ(firm.Load(nullptr, 100), -5);
}

TEST(FirmFile, FailedLoadKeepsThePreviousImageButNotItsType) {
    ImageFileSpec good = Spec("T27N", kT27nSize, true);
    // Differs from the 2.1.3 that Spec puts into the failing files, so a version taken over from
    // one of them would show.
    good.version = mkimage::Version("1.23");
    std::vector<uint8_t> goodFile = mkimage::MakeImageFile(good);
    CFirmFile firm;
    ASSERT_EQ(firm.Load(goodFile.data(), goodFile.size()), 0);

    for (const LoadCase& c : kLoadCases) {
        if (c.result == 0) {
            // A row that loads would replace the image that the remaining rows are compared with.
            continue;
        }
        std::vector<uint8_t> bad = c.file();
        EXPECT_EQ(firm.Load(bad.data(), bad.size()), c.result) << c.name;
        // The type follows the latest file, even a refused one: after the unknown tag it is -1
        // while the earlier image is still there.
        EXPECT_EQ(firm.GetType(), c.type) << c.name;
        uint32_t size = 0;
        uint16_t crc = 0;
        const uint8_t* image = firm.GetImage(&size, &crc);
        ASSERT_EQ(size, good.image.size()) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(image, image + size), good.image) << c.name;
        EXPECT_EQ(crc, Crc16(good.image)) << c.name;
        std::array<uint8_t, 8> version{};
        firm.GetVersion(version);
        EXPECT_EQ(version, good.version) << c.name;
    }
}

TEST(FirmFile, SecondLoadReplacesImageAndVersion) {
    CFirmFile firm;
    // Version, payload kind and pattern seed all differ between the two files, so nothing kept
    // from the first could pass for the second.
    std::vector<uint8_t> first = mkimage::MakeTlx27nFile("1.0.1", false, 1);
    std::vector<uint8_t> second = mkimage::MakeTlx27nFile("1.0.2", true, 2);
    ASSERT_EQ(firm.Load(first.data(), first.size()), 0);
    ASSERT_EQ(firm.Load(second.data(), second.size()), 0);
    uint32_t size = 0;
    const uint8_t* image = firm.GetImage(&size);
    EXPECT_EQ(std::vector<uint8_t>(image, image + size), mkimage::PatternImage(kT27nSize, 2));
    std::array<uint8_t, 8> version{};
    firm.GetVersion(version);
    EXPECT_EQ(version, mkimage::Version("1.0.2"));
}

} // namespace
