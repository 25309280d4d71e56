// SPDX-License-Identifier: MIT
// The firmware update (code 112) and the firmware-mode version (code 113) against the
// simulated unit in its firmware-update state.
#include "Crc16.h"
#include "UpdateFixture.h"
#include "sim/firmware/FirmwareOptions.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tlx27n::test {
namespace {

using Options = std::map<std::string, std::string>;
constexpr uint32_t kImageSize = firmformat::kTlx27nImageSize;
constexpr uint32_t kDataReportsPerImage = kImageSize / 32;

void ExpectSoundProgress(const std::vector<int32_t>& progress) {
    ASSERT_FALSE(progress.empty());
    EXPECT_GE(progress.front(), 21);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    const auto in = [&](int lo, int hi) {
        return std::any_of(progress.begin(), progress.end(),
                           [=](int32_t p) { return p >= lo && p <= hi; });
    };
    EXPECT_TRUE(in(21, 49));
    EXPECT_TRUE(in(50, 98));
    EXPECT_FALSE(in(99, 99));
}

std::size_t BlocksAt(const sim::Snapshot& s, uint32_t offset) {
    const auto blocks = CommandsSent(s, 3);
    return static_cast<std::size_t>(
        std::count_if(blocks.begin(), blocks.end(),
                      [offset](const Bytes& b) { return GetBe24(b, 2) == offset; }));
}

void ExpectClosedWith(const sim::Snapshot& s, uint8_t verification) {
    for (uint8_t close : {uint8_t{6}, uint8_t{16}}) {
        const auto sent = CommandsSent(s, close);
        ASSERT_EQ(sent.size(), 1U) << int{close};
        EXPECT_EQ(sent[0][2], verification) << int{close};
    }
}

// Through the whole road: the normal unit restarts into its firmware-update state on code 41,
// takes the image, and comes back as the product it was with the new version.
class EndToEnd : public UpdateTest, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(EndToEnd, UnitComesBackWithTheNewImageAndVersion) {
    const auto [compressed, paced] = GetParam();
    sim::SimOptions options;
    options.productId = sim::kProductNarrowBand;
    options.version = "01.08";
    options.restartDelay = std::chrono::milliseconds(100);
    options.pacing = paced;
    m_unit = std::make_unique<sim::SimUnit>(m_root, options);

    char version[16] = {};
    m_handle = tlx27nInitialize(nullptr, 0, TLX27N_TYPE_NARROW_BAND, version);
    ASSERT_NE(m_handle, nullptr);
    EXPECT_STREQ(version, "01.08");
    uint8_t mode = 1;
    ASSERT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_RESTART, &mode), TLX27N_OK);
    Close();
    ASSERT_TRUE(WaitForProduct(sim::kProductFirmwareUpdate));
    ASSERT_EQ(tlx27nIsPresent(), TLX27N_TYPE_FIRMWARE_UPDATE);
    Open(TLX27N_TYPE_FIRMWARE_UPDATE);

    uint8_t installed[6] = {};
    ASSERT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_VERSION, installed), TLX27N_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(installed), "01.08");

    const UpdateRun run = Update(GoodFile("01.09", compressed));
    ASSERT_EQ(run.result, TLX27N_OK);
    ExpectSoundProgress(run.progress);
    EXPECT_EQ(m_unit->State().firmware.image, GoodImage());
    Close();

    ASSERT_TRUE(WaitForProduct(sim::kProductNarrowBand));
    std::fill(std::begin(version), std::end(version), 0);
    m_handle = tlx27nInitialize(nullptr, 0, TLX27N_TYPE_NARROW_BAND, version);
    ASSERT_NE(m_handle, nullptr);
    EXPECT_STREQ(version, "01.09");
}

INSTANTIATE_TEST_SUITE_P(Files, EndToEnd,
                         testing::Values(std::tuple{false, false}, std::tuple{true, false},
                                         std::tuple{false, true}));

// Byte for byte, every report of a clean transfer: commands, blocks and chunks in order.
TEST_F(UpdateTest, CleanTransferSendsEveryReportAsLaidDown) {
    StartUnit();
    const UpdateRun run = Update(GoodFile("01.09"));
    ASSERT_EQ(run.result, TLX27N_OK);
    const Bytes image = GoodImage();
    const sim::Snapshot& w = run.atReadBack;

    const auto begin = CommandsSent(w, 2);
    ASSERT_EQ(begin.size(), 1U);
    EXPECT_EQ(std::string(begin[0].begin() + 2, begin[0].begin() + 7), "01.09");
    EXPECT_EQ(GetBe24(begin[0], 7), kImageSize);
    EXPECT_EQ(begin[0][10] << 8 | begin[0][11],
              Crc16(std::span<const uint8_t>(image.data(), image.size())));
    EXPECT_EQ(CommandsSent(w, 1).size(), 1U);

    // 17 blocks of 6144 bytes and one of the rest, each with the CRC of its bytes.
    const auto blocks = CommandsSent(w, 3);
    ASSERT_EQ(blocks.size(), (kImageSize + 6143) / 6144);
    uint32_t expectedOffset = 0;
    for (const Bytes& b : blocks) {
        const uint32_t offset = GetBe24(b, 2), length = GetBe24(b, 5);
        EXPECT_EQ(offset, expectedOffset);
        EXPECT_EQ(length, std::min<uint32_t>(6144, kImageSize - offset));
        EXPECT_EQ(b[8] << 8 | b[9], Crc16(std::span<const uint8_t>(image).subspan(offset, length)));
        expectedOffset += length;
    }
    // Data reports: n, the chunk number within its block, the bytes.
    const auto data = DataReportsSent(w);
    ASSERT_EQ(data.size(), kDataReportsPerImage);
    for (std::size_t i = 0; i < data.size(); ++i) {
        ASSERT_EQ(data[i][0], 32);
        ASSERT_EQ(data[i][1] << 8 | data[i][2], static_cast<int>(i % 192)) << i;
        ASSERT_TRUE(std::equal(data[i].begin() + 3, data[i].begin() + 35,
                               image.begin() + static_cast<std::ptrdiff_t>(32 * i)));
    }

    const sim::Snapshot end = m_unit->Take();
    const auto acks = ReadBackAcksSent(end);
    ASSERT_EQ(acks.size(), kDataReportsPerImage);
    for (std::size_t i = 0; i < acks.size(); ++i) {
        ASSERT_EQ(acks[i][0], 0x80 | 32);
        ASSERT_EQ(acks[i][1] << 8 | acks[i][2], static_cast<int>(i));
    }
    const auto check = CommandsSent(end, 4), readBack = CommandsSent(end, 5);
    ASSERT_EQ(check.size(), 1U);
    ASSERT_EQ(readBack.size(), 1U);
    EXPECT_EQ(GetBe24(readBack[0], 5), kImageSize);
    ExpectClosedWith(end, 0);

    // Every value of offset * 28 / size + 21 while writing and offset * 48 / size + 50 while
    // reading back, each once, then 100.
    std::vector<int32_t> expected;
    for (int32_t p = 21; p <= 98; ++p) {
        expected.push_back(p);
    }
    expected.push_back(100);
    EXPECT_EQ(run.progress, expected);
}

// One row per way the unit can misbehave: what it is told to do, the result of code 112, and
// what the library must have sent meanwhile.
struct Misbehaviour {
    const char* name;
    Options options;
    std::vector<sim::Fault> faults;
    int32_t result;
    std::function<void(const UpdateRun&, const sim::Snapshot&)> check;
};

void PrintTo(const Misbehaviour& m, std::ostream* os) {
    *os << m.name;
}

const Misbehaviour kMisbehaviours[] = {
    {"NotReadySixTimes",
     {{sim::fwopt::kNotReady, "6"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         EXPECT_EQ(BlocksAt(run.atReadBack, 0), 7U);
     }},
    {"NotReadySevenTimes",
     {{sim::fwopt::kNotReady, "7"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(BlocksAt(s, 0), 7U);
         EXPECT_TRUE(DataReportsSent(s).empty());
     }},
    {"SmallerGrantCapsEveryLaterBlock",
     {{sim::fwopt::kGrant, "4096"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         const auto blocks = CommandsSent(run.atReadBack, 3);
         ASSERT_GE(blocks.size(), 2U);
         EXPECT_EQ(GetBe24(blocks[0], 5), 6144U);
         // The first block asked for 6144 and got 4096; every later one asks for 4096.
         EXPECT_EQ(blocks.size(), kImageSize / 4096);
         for (std::size_t i = 1; i < blocks.size(); ++i) {
             EXPECT_EQ(GetBe24(blocks[i], 2), 4096 * i);
             EXPECT_EQ(GetBe24(blocks[i], 5), 4096U);
         }
     }},
    // Not ready, granting 4096: the block is asked for again with the granted length.
    {"NotReadyWithSmallerGrant",
     {{sim::fwopt::kNotReady, "1"}, {sim::fwopt::kGrant, "4096"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         const auto blocks = CommandsSent(run.atReadBack, 3);
         ASSERT_GE(blocks.size(), 3U);
         EXPECT_EQ(GetBe24(blocks[0], 5), 6144U);
         for (std::size_t i = 1; i < 3; ++i) {
             EXPECT_EQ(GetBe24(blocks[i], 2), 4096 * (i - 1));
             EXPECT_EQ(GetBe24(blocks[i], 5), 4096U);
         }
     }},
    // A block granted 4096 bytes and wrongly acknowledged is sent again from its start: command 3
    // with the granted length and its CRC, then its chunks numbered from 0.
    {"WrongAckAfterSmallerGrant",
     {{sim::fwopt::kGrant, "4096"}, {sim::fwopt::kBlockAckWrong, "1"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         const auto blocks = CommandsSent(run.atReadBack, 3);
         ASSERT_GE(blocks.size(), 3U);
         const Bytes image = GoodImage();
         EXPECT_EQ(GetBe24(blocks[1], 2), 0U);
         EXPECT_EQ(GetBe24(blocks[1], 5), 4096U);
         EXPECT_EQ(blocks[1][8] << 8 | blocks[1][9],
                   Crc16(std::span<const uint8_t>(image).first(4096)));
         EXPECT_EQ(GetBe24(blocks[2], 2), 4096U);
         const auto data = DataReportsSent(run.atReadBack);
         ASSERT_GE(data.size(), 256U);
         for (std::size_t i = 0; i < 256; ++i) {
             ASSERT_EQ(data[i][1] << 8 | data[i][2], static_cast<int>(i % 128)) << i;
             ASSERT_TRUE(std::equal(data[i].begin() + 3, data[i].end(),
                                    image.begin() + static_cast<std::ptrdiff_t>(32 * (i % 128))));
         }
     }},
    {"GrantOfNothing",
     {{sim::fwopt::kGrantReply, "0"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_TRUE(DataReportsSent(s).empty()); }},
    {"GrantBeyondTheBlock",
     {{sim::fwopt::kGrantReply, "6145"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_TRUE(DataReportsSent(s).empty()); }},
    {"BlockAckMissingOnce",
     {{sim::fwopt::kBlockAckMissing, "1"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         EXPECT_EQ(BlocksAt(run.atReadBack, 0), 2U);
         EXPECT_EQ(BlocksAt(run.atReadBack, 6144), 1U);
     }},
    {"BlockNeverAcknowledged",
     {{sim::fwopt::kBlockAckMissing, "3"}},
     {},
     TLX27N_ERR_TIMEOUT,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(BlocksAt(s, 0), 3U);
         EXPECT_EQ(DataReportsSent(s).size(), 3U * 192);
     }},
    {"WrongBlockAckTwice",
     {{sim::fwopt::kBlockAckWrong, "2"}},
     {},
     TLX27N_OK,
     [](const UpdateRun& run, const sim::Snapshot&) {
         EXPECT_EQ(BlocksAt(run.atReadBack, 0), 3U);
     }},
    {"WrongBlockAckThrice",
     {{sim::fwopt::kBlockAckWrong, "3"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_EQ(BlocksAt(s, 0), 3U); }},
    {"SilentAfterInformation",
     {{sim::fwopt::kSilentAfter, "1"}},
     {},
     TLX27N_ERR_TIMEOUT,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_EQ(CommandsSent(s, 2).size(), 3U); }},
    {"NoReplyToBlocks",
     {},
     {sim::Fault::NoReply().OnlyCommand(3).Sticky()},
     TLX27N_ERR_TIMEOUT,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(BlocksAt(s, 0), 3U);
         EXPECT_TRUE(DataReportsSent(s).empty());
     }},
    {"OtherVersionChecked",
     {{sim::fwopt::kCheckVersion, "99.99"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(CommandsSent(s, 4).size(), 3U);
         EXPECT_TRUE(CommandsSent(s, 5).empty());
     }},
    {"FourStrayReportsBeforeEachReply",
     {{sim::fwopt::kStrayReports, "4"}},
     {},
     TLX27N_OK,
     [](const UpdateRun&, const sim::Snapshot& s) { ExpectClosedWith(s, 0); }},
    // Stray reports and never the reply: each attempt waits past five of them, then gives up.
    {"OnlyStrayReports",
     {{sim::fwopt::kStrayReports, "5"}},
     {sim::Fault::NoReply().OnlyCommand(1).Sticky()},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(CommandsSent(s, 1).size(), 3U);
         EXPECT_TRUE(CommandsSent(s, 2).empty());
     }},
    {"ReadBackChunkWithBit7",
     {{sim::fwopt::kReadBackBit7, "10"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) {
         EXPECT_EQ(ReadBackAcksSent(s).size(), 10U);
         EXPECT_TRUE(CommandsSent(s, 6).empty());
     }},
    {"ReadBackChunkAhead",
     {{sim::fwopt::kReadBackAhead, "5"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_EQ(ReadBackAcksSent(s).size(), 5U); }},
    {"ReadBackChunkOversized",
     {{sim::fwopt::kReadBackOversized, "0"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_TRUE(ReadBackAcksSent(s).empty()); }},
    // The last chunk holds 5 bytes and claims 32: it would run past the image.
    {"ReadBackChunkPastTheImage",
     {{sim::fwopt::kReadBackChunk, "21"}, {sim::fwopt::kReadBackClaimFull, "5071"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun& run, const sim::Snapshot& s) {
         const auto acks = ReadBackAcksSent(s);
         ASSERT_FALSE(acks.empty());
         EXPECT_EQ(acks.back()[1] << 8 | acks.back()[2], 5070);
         EXPECT_EQ(run.progress.back(), 97);
         EXPECT_TRUE(CommandsSent(s, 6).empty());
     }},
    {"ReadBackChunkZeroRepeated",
     {{sim::fwopt::kReadBackRepeat, "0"}},
     {},
     TLX27N_OK,
     [](const UpdateRun&, const sim::Snapshot& s) {
         // Stored once (the image compares equal), acknowledged twice with its length.
         const auto acks = ReadBackAcksSent(s);
         ASSERT_GE(acks.size(), 3U);
         for (std::size_t i = 0; i < 2; ++i) {
             EXPECT_EQ(acks[i], (Bytes{0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
         }
         EXPECT_EQ(acks[2][2], 1);
         ExpectClosedWith(s, 0);
     }},
    // 5071 chunks of 21 bytes and one of 5, whose first byte is also the normal state's
    // notification kind: in the firmware-update state it is read-back data all the same.
    {"ReadBackInShorterChunks",
     {{sim::fwopt::kReadBackChunk, "21"}},
     {},
     TLX27N_OK,
     [](const UpdateRun&, const sim::Snapshot& s) {
         // The unit's log keeps the newest reports: the acknowledgements up to the last chunk.
         const auto acks = ReadBackAcksSent(s);
         ASSERT_GE(acks.size(), 2U);
         const std::size_t last = kImageSize / 21;
         for (std::size_t i = 0; i < acks.size(); ++i) {
             const std::size_t chunk = last - (acks.size() - 1 - i);
             ASSERT_EQ(acks[i][0], 0x80 | (chunk < last ? 21 : 5)) << chunk;
             ASSERT_EQ(acks[i][1] << 8 | acks[i][2], static_cast<int>(chunk));
         }
         ExpectClosedWith(s, 0);
     }},
    {"FirstReadBackDiffers",
     {{sim::fwopt::kReadBackPasses, "2"}, {sim::fwopt::kReadBackCorrupt, "1"}},
     {},
     TLX27N_OK,
     [](const UpdateRun&, const sim::Snapshot& s) {
         // The second pass numbers its chunks on from the first.
         const auto acks = ReadBackAcksSent(s);
         ASSERT_FALSE(acks.empty());
         EXPECT_EQ(acks.back()[1] << 8 | acks.back()[2], 2 * kDataReportsPerImage - 1);
         ExpectClosedWith(s, 0);
     }},
    {"BothReadBacksDiffer",
     {{sim::fwopt::kReadBackPasses, "2"}, {sim::fwopt::kReadBackCorrupt, "1,2"}},
     {},
     TLX27N_ERR_BAD_REPLY,
     [](const UpdateRun& run, const sim::Snapshot& s) {
         ExpectClosedWith(s, 1);
         EXPECT_NE(run.progress.back(), 100);
         // The unit keeps its firmware-update state for another attempt.
         EXPECT_TRUE(s.plugged);
         EXPECT_EQ(s.state.productId, sim::kProductFirmwareUpdate);
     }},
    {"ReadBackDiffersWithoutSecondPass",
     {{sim::fwopt::kReadBackCorrupt, "1"}},
     {},
     TLX27N_ERR_TIMEOUT,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_TRUE(CommandsSent(s, 6).empty()); }},
    {"UnpluggedOnVersionCheck",
     {},
     {sim::Fault::UnplugOn(4)},
     TLX27N_ERR_CLOSED,
     [](const UpdateRun&, const sim::Snapshot& s) { EXPECT_FALSE(s.plugged); }},
};

class Misbehaving : public UpdateTest, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(Misbehaving, EndsWithItsResult) {
    const Misbehaviour& m = GetParam();
    StartUnit(m.options, m.faults);
    const UpdateRun run = Update(GoodFile());
    EXPECT_EQ(run.result, m.result);
    EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));
    // The unit in this state sends no notifications, and unplugging it is no lost link.
    EXPECT_EQ(m_window.posts, 0);
    const sim::Snapshot s = m_unit->Take();
    m.check(run, s);
    if (m.result == TLX27N_OK) {
        ExpectSoundProgress(run.progress);
        EXPECT_EQ(s.state.firmware.image, GoodImage());
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, Misbehaving, testing::ValuesIn(kMisbehaviours),
                         [](const testing::TestParamInfo<Misbehaviour>& p) {
                             return std::string(p.param.name);
                         });

// Pulling the plug while data flows either way ends the update with -23 at once, not after a
// reply timeout; the unit leaving the bus during an update is no lost link for the caller.
TEST_F(UpdateTest, UnpluggedMidTransferEndsWithClosed) {
    for (int32_t at : {30, 75}) {
        StartUnit();
        const UpdateRun run = Update(GoodFile(), [&, at](int32_t percent) {
            if (percent == at) {
                m_unit->Unplug();
            }
        });
        EXPECT_EQ(run.result, TLX27N_ERR_CLOSED) << at;
        EXPECT_EQ(run.progress.back(), at);
        Close();
        EXPECT_EQ(m_window.posts, 0) << at;
    }
}

// The reader treats the unit's reports as replies only while an update runs: once code 112 has
// returned, whether the file was refused or the transfer failed, a lost link is reported again.
TEST_F(UpdateTest, LostLinkIsReportedAgainOnceTheUpdateHasEnded) {
    const std::pair<const char*, Options> cases[] = {
        {"file refused", {}},
        {"transfer failed",
         {{sim::fwopt::kReadBackPasses, "2"}, {sim::fwopt::kReadBackCorrupt, "1,2"}}},
    };
    for (const auto& [name, options] : cases) {
        StartUnit(options);
        Bytes file = GoodFile();
        if (options.empty()) {
            file[30] ^= 1;
        }
        EXPECT_NE(Update(file).result, TLX27N_OK) << name;
        m_unit->Unplug();
        for (int i = 0; i < 500 && m_window.posts == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(m_window.posts, 1) << name;
        Close();
        m_window.posts = 0;
    }
}

// A file the unit must not get: nothing at all is sent.
TEST_F(UpdateTest, RejectedFilesSendNothing) {
    StartUnit();
    std::vector<std::pair<std::string, Bytes>> files;
    for (const char* tag : {"KVB1", "J4M", "J6M", "W55C"}) {
        mkimage::ImageFileSpec spec;
        spec.tag = mkimage::Tag(tag);
        spec.image = mkimage::PatternImage(mkimage::ImageSizeFor(spec.tag), kSeed);
        files.emplace_back(tag, mkimage::MakeImageFile(spec));
    }
    Bytes badCrc = GoodFile();
    badCrc[1000] ^= 1;
    files.emplace_back("changed byte", badCrc);
    Bytes cut = GoodFile("01.09", true);
    cut.resize(cut.size() / 2);
    files.emplace_back("cut", cut);
    files.emplace_back("empty", Bytes{});
    for (const auto& [name, file] : files) {
        EXPECT_EQ(Update(file).result, TLX27N_ERR_BAD_FILE) << name;
    }
    TLX27N_FWUPDATE none{nullptr, 100, nullptr, 0};
    EXPECT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_UPDATE, &none),
              TLX27N_ERR_BAD_FILE);
    EXPECT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_UPDATE, nullptr),
              TLX27N_ERR_BAD_PARAM);
    EXPECT_TRUE(m_unit->Take().received.empty());
}

// Without a callback the update runs just the same.
TEST_F(UpdateTest, CallbackIsOptional) {
    StartUnit();
    const Bytes file = GoodFile("01.10", true);
    TLX27N_FWUPDATE update{file.data(), static_cast<uint32_t>(file.size()), nullptr, 0};
    EXPECT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_UPDATE, &update), TLX27N_OK);
    EXPECT_EQ(m_unit->State().firmware.image, GoodImage());
}

struct VersionCase {
    const char* name;
    Options options;
    std::vector<sim::Fault> faults;
    int32_t result;
    std::string version;
};

TEST_F(UpdateTest, FirmwareModeVersion) {
    const VersionCase cases[] = {
        {"answered", {}, {}, TLX27N_OK, "01.08"},
        {"after stray reports", {{sim::fwopt::kStrayReports, "9"}}, {}, TLX27N_OK, "01.08"},
        {"not acknowledged", {{sim::fwopt::kRefuseInformation, "1"}}, {}, TLX27N_ERR_BAD_REPLY, ""},
        {"no reply", {}, {sim::Fault::NoReply().OnlyCommand(1)}, TLX27N_ERR_TIMEOUT, "xxxxx"},
    };
    for (const VersionCase& c : cases) {
        StartUnit(c.options, c.faults);
        m_unit->Modify([](sim::UnitState& s) { s.version = "01.08"; });
        char version[6] = {'x', 'x', 'x', 'x', 'x', 0};
        EXPECT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_VERSION, version), c.result)
            << c.name;
        EXPECT_EQ(std::string(version), c.version) << c.name;
        Close();
    }
    StartUnit();
    EXPECT_EQ(tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_VERSION, nullptr),
              TLX27N_ERR_BAD_PARAM);
}

} // namespace
} // namespace tlx27n::test
