// SPDX-License-Identifier: MIT
// The HID transport against hidraw entries of a temporary root: the search, the framing of
// reports in both directions, spreading and gathering logical bytes, timeouts and dead links.
#include "fixture/HidFixture.h"
#include "transport/HidLink.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using tlx27n::CHidLink;
using tlx27n::test::Bytes;
using tlx27n::test::HidRootFixture;
using tlx27n::test::Peer;
using tlx27n::test::VendorDescriptor;

// The hand-written uevent lines further down spell out the same two numbers as 00002A5C:00004014,
// so a change here must be made there too.
constexpr uint32_t kVendor = 0x2A5C;
constexpr uint32_t kProduct = 0x4014;
using Logical = std::array<uint8_t, 35>;
using ReadResult = CHidLink::ReadResult;

// Counts up from first and wraps past 255 because of the cast: Range(5, 11) gives 5 to 15.
Bytes Range(uint8_t first, std::size_t count) {
    Bytes b(count);
    for (std::size_t i = 0; i < count; ++i) {
        b[i] = static_cast<uint8_t>(first + i);
    }
    return b;
}

// A root with one unit whose descriptor is given, a link opened on it and the unit's end of
// the connection.
struct LinkedUnit {
    // The entry and its listening node must exist before Open searches the root, and the peer is
    // taken from the node after Open. The outcome of Open is only stored, since gtest's fatal
    // assertions cannot be used in a constructor; the test asserts it before using the link.
    explicit LinkedUnit(const Bytes& descriptor) {
        root.AddEntry(0, kVendor, kProduct, descriptor);
        node = root.Listen(0);
        opened = link.Open(kVendor, kProduct) != nullptr;
        peer = std::make_unique<Peer>(node);
    }
    // Members are destroyed in reverse order, so the peer goes first, then the link, and the root
    // with its files last.
    HidRootFixture root;
    int node = -1;
    CHidLink link;
    bool opened = false;
    std::unique_ptr<Peer> peer;
};

// The table starts at 8 places and doubles when full: 8 interfaces still fit, the ninth makes it
// 16, the seventeenth 32, and 40 interfaces need 64.
TEST(HidLinkSearch, TableGrowsPastEightInterfacesAndTheUnitIsStillFound) {
    struct Case {
        unsigned interfaces;
        uint32_t tableSize;
    };
    for (const Case c : {Case{1, 8}, Case{8, 8}, Case{9, 16}, Case{17, 32}, Case{40, 64}}) {
        SCOPED_TRACE(c.interfaces);
        HidRootFixture root;
        // Adds one foreign entry fewer than the case asks for, none at all for a case of 1; the
        // unit takes the last number, so it lies beyond the point where the table had to grow.
        for (unsigned n = 0; n + 1 < c.interfaces; ++n) {
            root.AddEntry(n, 0x046D, 0xC52B, VendorDescriptor(8, 8));
        }
        root.AddEntry(c.interfaces - 1, kVendor, kProduct, VendorDescriptor(35, 35));
        root.Listen(c.interfaces - 1);
        CHidLink link;
        ASSERT_NE(link.Open(kVendor, kProduct), nullptr);
        EXPECT_TRUE(link.IsOpen());
        // Foreign interfaces are counted as well, not just the matching one.
        EXPECT_EQ(link.InterfaceCount(), c.interfaces);
        EXPECT_EQ(link.TableSize(), c.tableSize);
    }
}

// With two usable matches the search keeps the one with the higher number. In text order hidraw10
// would come before hidraw2 and the wrong one would win, which is why these two numbers are used.
TEST(HidLinkSearch, LaterOfTwoMatchingInterfacesIsUsedInNumericOrder) {
    HidRootFixture root;
    // hidraw10 comes after hidraw2 (numeric, not text order).
    root.AddEntry(2, kVendor, kProduct, VendorDescriptor(35, 35));
    root.AddEntry(10, kVendor, kProduct, VendorDescriptor(35, 35));
    const int early = root.Listen(2);
    const int late = root.Listen(10);
    CHidLink link;
    ASSERT_NE(link.Open(kVendor, kProduct), nullptr);
    Peer earlyPeer(early, 200);
    Peer latePeer(late);
    ASSERT_TRUE(latePeer.Valid());
    ASSERT_TRUE(link.WriteReport(Bytes{3, 4, 9, 1}.data(), 4, 100));
    const auto got = latePeer.Receive();
    ASSERT_TRUE(got.has_value());
    // Byte 0 of the message is the report ID, so the logical bytes 3, 4, 9, 1 start at index 1 and
    // the 9 lands at index 3.
    EXPECT_EQ((*got)[3], 9);
    EXPECT_FALSE(earlyPeer.Receive(50).has_value());
    // The match that was passed holds nothing: its node is closed again.
    EXPECT_TRUE(earlyPeer.WaitClosed());
    EXPECT_EQ(link.InterfaceCount(), 2U);
}

TEST(HidLinkSearch, UnusableInterfacesAreSkippedWithoutHarm) {
    // Each case spoils the later of two matching interfaces; the earlier good one is then used.
    struct Case {
        const char* name;
        // Takes the entry number as a parameter because each case is built twice: as entry 1
        // beside a good entry 0, and as entry 0 of a root of its own.
        std::function<void(HidRootFixture&, unsigned)> spoil;
    };
    const Bytes good = VendorDescriptor(35, 35);
    const std::vector<Case> cases = {
        {"truncated descriptor",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, Bytes(good.begin(), good.begin() + 12));
             r.Listen(n);
         }},
        {"empty descriptor",
         [](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, {});
             r.Listen(n);
         }},
        {"no output report",
         [](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct,
                        {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                         0x00, 0x75, 0x08, 0x95, 0x23, 0x09, 0x01, 0x81, 0x02, 0xC0});
             r.Listen(n);
         }},
        {"garbled uevent",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, good);
             // The HID_ID value has only two parts here, where a usable one has three, so there is
             // no product to compare.
             r.WriteUevent(n, "HID_ID=0003:2A5C\n");
             r.Listen(n);
         }},
        {"no node", [&](HidRootFixture& r, unsigned n) { r.AddEntry(n, kVendor, kProduct, good); }},
        {"node is a regular file",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, good);
             // The uevent still names the right unit, so the entry matches and only the kind of
             // file behind its node can rule it out.
             r.WriteUevent(n, "HID_ID=0003:00002A5C:00004014\n");
             r.LinkNode(n, r.EntryDir(n) + "/uevent");
         }},
        {"node is a stream socket",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, good);
             // A stream socket keeps no message boundaries, so one report could not be told from
             // the next.
             r.Listen(n, SOCK_STREAM);
         }},
        {"entry without files", [](HidRootFixture& r, unsigned n) { r.WriteUevent(n, ""); }},
        // Nothing under the root may hold the search: a FIFO's open or read would wait.
        {"uevent is a FIFO",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, good);
             r.MakeFifo(n, "uevent");
             // The node listens all the same, so the uevent alone is what makes this entry
             // unusable.
             r.Listen(n);
         }},
        {"descriptor is a FIFO",
         [&](HidRootFixture& r, unsigned n) {
             r.AddEntry(n, kVendor, kProduct, good);
             r.MakeFifo(n, "report_descriptor");
             r.Listen(n);
         }},
        {"descriptor is a directory",
         [&](HidRootFixture& r, unsigned n) {
             r.WriteUevent(n, "HID_ID=0003:00002A5C:00004014\n");
             // On Linux a directory can be opened for reading, but the read then fails, so the
             // failure shows one step later than for a missing file.
             std::filesystem::create_directories(r.EntryDir(n) + "/report_descriptor");
             r.Listen(n);
         }},
        {"reports beyond their memory budget",
         [](HidRootFixture& r, unsigned n) {
             const Bytes big = tlx27n::test::OverBudgetDescriptor();
             // Shows that the descriptor is well formed, so that the refusal comes from its size
             // and not from a parse error. A failure here leaves only this lambda; the loop below
             // goes on.
             ASSERT_TRUE(tlx27n::hid::ReportDescriptor::Parse(big).has_value());
             r.AddEntry(n, kVendor, kProduct, big);
             r.Listen(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidRootFixture root;
        // The good entry has the lower number. The later match would normally win, so the link
        // ends up on entry 0 only if the search gives up entry 1 and keeps what it had.
        root.AddEntry(0, kVendor, kProduct, good);
        const int goodNode = root.Listen(0);
        c.spoil(root, 1);
        CHidLink link;
        ASSERT_NE(link.Open(kVendor, kProduct), nullptr);
        // The spoiled interface is still counted, although it cannot be used.
        EXPECT_EQ(link.InterfaceCount(), 2U);
        Peer peer(goodNode);
        // A valid peer on the good node proves which of the two interfaces the link chose.
        EXPECT_TRUE(peer.Valid());
        link.Close();

        // Alone, the spoiled interface is not found at all.
        HidRootFixture alone;
        c.spoil(alone, 0);
        CHidLink other;
        EXPECT_EQ(other.Open(kVendor, kProduct), nullptr);
        EXPECT_FALSE(other.IsOpen());
    }
}

TEST(HidLinkSearch, NoRootOrNoMatchFindsNothing) {
    HidRootFixture root;
    CHidLink link;
    // The same link is used for all three searches, so a failed Open must leave it fit for another
    // try.
    EXPECT_EQ(link.Open(kVendor, kProduct), nullptr);
    // Only the product differs, by one, so a match on the vendor alone would be caught.
    root.AddEntry(0, kVendor, 0x4015, VendorDescriptor(35, 35));
    root.Listen(0);
    EXPECT_EQ(link.Open(kVendor, kProduct), nullptr);
    EXPECT_NE(link.Open(kVendor, 0x4015), nullptr);
    link.Close();
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.WriteReport(Bytes{1}.data(), 1, 100));
}

// Framing and spreading: the message written for some logical bytes, with and without report IDs.
TEST(HidLinkWrite, SpreadsLogicalBytesOverOutputControlsAndZeroesTheRest) {
    struct Case {
        uint8_t reportId;
        int outputs;
        Bytes logical;
        bool extras = false; // an LED and a volume before the vendor values: they stay 0
    };
    // The logical bytes may be fewer than the output controls or fill them exactly, as with 64 and
    // 11; the controls left over must be sent as 0.
    for (const Case& c : {Case{0, 35, {2, 5, 7, 1, 17}}, Case{7, 35, {2, 5, 7, 1, 17}},
                          Case{0, 64, Range(1, 64)}, Case{0, 11, Range(1, 11)},
                          Case{0, 35, {3, 4, 9, 1}, true}, Case{7, 35, {3, 4, 9, 1}, true}}) {
        SCOPED_TRACE(testing::Message() << "id " << int{c.reportId} << " outputs " << c.outputs
                                        << " extras " << c.extras);
        LinkedUnit u(VendorDescriptor(35, c.outputs, c.reportId, c.extras));
        ASSERT_TRUE(u.opened);
        ASSERT_TRUE(u.link.WriteReport(c.logical.data(), c.logical.size(), 100));
        const long first = c.extras ? 3 : 1; // after the report ID (and the LED and volume)
        // The message is always of full length: 35 outputs give 36 bytes, or 38 with the extras.
        // For ID 7 with extras and the bytes 3, 4, 9, 1 it reads 7, 0, 0, 3, 4, 9, 1 and then
        // zeros.
        Bytes expected(static_cast<std::size_t>(c.outputs + first), 0);
        expected[0] = c.reportId; // 0 when the descriptor declares no report IDs
        std::copy(c.logical.begin(), c.logical.end(), expected.begin() + first);
        // Receive gives an optional, and an empty one compares unequal, so a message that never
        // came fails here too.
        EXPECT_EQ(u.peer->Receive(), expected);
    }
}

// Eight outputs are the limit: nine bytes are refused as a whole rather than cut to eight, and the
// link still takes a write of eight afterwards.
TEST(HidLinkWrite, RefusesMoreBytesThanOutputControlsAndSendsNothing) {
    LinkedUnit u(VendorDescriptor(35, 8));
    ASSERT_TRUE(u.opened);
    CHidLink& link = u.link;
    Peer& peer = *u.peer;
    const Bytes nine = Range(1, 9);
    EXPECT_FALSE(link.WriteReport(nine.data(), nine.size(), 100));
    EXPECT_TRUE(link.WriteReport(nine.data(), 8, 100));
    // One byte of report ID and eight of data.
    EXPECT_EQ(peer.Receive()->size(), 9U); // only the second write arrived
    EXPECT_FALSE(peer.Receive(50).has_value());
}

TEST(HidLinkWrite, FailsOnceThePeerIsGone) {
    LinkedUnit u(VendorDescriptor(35, 35));
    ASSERT_TRUE(u.opened);
    CHidLink& link = u.link;
    u.peer->Close();
    const Bytes request = {3, 4, 0, 1};
    EXPECT_FALSE(link.WriteReport(request.data(), request.size(), 100));
}

// Gathering: the logical report read from input messages of several shapes.
TEST(HidLinkRead, GathersVendorBytesFromInputReports) {
    struct Case {
        const char* name;
        uint8_t reportId;
        int inputs;
        Bytes message;
        Bytes expected;    // the first bytes of the logical report; the rest are 0
        std::size_t count; // bytes the message carried
        bool extras = false;
    };
    // Forty distinct values, so that a byte gathered from the wrong place shows; the cases below
    // take the first 35 or all of them.
    const Bytes forty = Range(1, 40);
    Bytes withId = {7};
    withId.insert(withId.end(), forty.begin(), forty.begin() + 35);
    Bytes withOthers = {0x01, 0x80}; // mute pressed, volume -128, then the vendor values
    withOthers.insert(withOthers.end(), forty.begin(), forty.begin() + 35);
    const std::vector<Case> cases = {
        {"35 values", 0, 35, Range(1, 35), Range(1, 35), 35},
        {"more than 35 values", 0, 40, forty, Range(1, 35), 35},
        {"fewer values", 0, 11, Range(5, 11), Range(5, 11), 11},
        {"short message", 0, 35, {5, 0, 0, 50}, {5, 0, 0, 50}, 4},
        {"report ID first", 7, 35, withId, Range(1, 35), 35},
        {"foreign report ID", 7, 35, {9, 1, 2, 3}, {}, 0},
        {"other controls first", 0, 35, withOthers, Range(1, 35), 35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output count stays at 35 even though only reading is tested, because an interface
        // without an output report is not opened.
        LinkedUnit u(VendorDescriptor(c.inputs, 35, c.reportId, c.extras));
        ASSERT_TRUE(u.opened);
        // A stale report first, so that leftovers of it would show.
        Bytes stale(c.message.size() > 4 ? c.message.size() : 36, 0xEE);
        // The stale report must carry the declared ID, or it would be taken for a foreign one and
        // leave nothing behind in the logical report.
        if (c.reportId != 0) {
            stale[0] = c.reportId;
        }
        ASSERT_TRUE(u.peer->Send(stale));
        // Without report IDs an input message starts directly with its first value, whereas a
        // written message has a leading 0. This is how hidraw passes reports.
        ASSERT_TRUE(u.peer->Send(c.message));
        Logical out{};
        std::size_t count = 0;
        ASSERT_EQ(u.link.ReadReport(out, 1000, &count), ReadResult::Data);
        // The first read fills out with 0xEE and the second must replace all of it. The short
        // message 5, 0, 0, 50 gives a count of 4 and 31 zeros; the foreign ID still counts as
        // Data, with a count of 0 and nothing but zeros.
        ASSERT_EQ(u.link.ReadReport(out, 1000, &count), ReadResult::Data);
        Logical expected{};
        std::copy(c.expected.begin(), c.expected.end(), expected.begin());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(count, c.count);
    }
}

TEST(HidLinkRead, TimeoutIsNoDeadLinkButAnUnplugIs) {
    LinkedUnit u(VendorDescriptor(35, 35));
    ASSERT_TRUE(u.opened);
    CHidLink& link = u.link;
    Peer& peer = *u.peer;
    Logical out{};
    // The successful read further down shows that a timeout leaves the link usable.
    EXPECT_EQ(link.ReadReport(out, 20), ReadResult::Timeout);

    // Reports queued before the unplug are still delivered, then the link is dead.
    ASSERT_TRUE(peer.Send(Range(1, 35)));
    peer.Close();
    EXPECT_EQ(link.ReadReport(out, 1000), ReadResult::Data);
    EXPECT_EQ(link.ReadReport(out, 1000), ReadResult::Dead);
    // Asked again, a dead link stays dead and does not turn into a timeout.
    EXPECT_EQ(link.ReadReport(out, 1000), ReadResult::Dead);
}

TEST(HidLinkRead, InterruptEndsAPendingReadAsNoError) {
    LinkedUnit u(VendorDescriptor(35, 35));
    ASSERT_TRUE(u.opened);
    CHidLink& link = u.link;
    // Starts as a value the test does not expect, so a reader that never sets it is noticed. It
    // needs no lock, because it is read only after the join.
    ReadResult result = ReadResult::Data;
    std::thread reader([&] {
        Logical out{};
        // The timeout of a minute is far longer than the test should take, so the read has to end
        // through Interrupt.
        result = link.ReadReport(out, 60000);
    });
    // Gives the reader time to get into ReadReport, so that the interrupt meets a read already
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    link.Interrupt();
    reader.join(); // a hang here would be the fault
    EXPECT_EQ(result, ReadResult::Interrupted);
}

// A character-device node (a pseudo-terminal in raw mode stands in for /dev/hidraw<N>).
TEST(HidLinkCharDevice, OpensCharacterDeviceNodeAndMovesReports) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // The other end of a pseudo-terminal can be opened only after grantpt and unlockpt, so both
    // come before the link's Open.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(master, &tio), 0);
    ::cfmakeraw(&tio);
    // Without raw mode the terminal layer would act on some of the report bytes: 3 and 4 are its
    // default interrupt and end-of-file characters, and input would be held until a newline.
    ASSERT_EQ(::tcsetattr(master, TCSANOW, &tio), 0);
    HidRootFixture root;
    root.AddEntry(0, kVendor, kProduct, VendorDescriptor(35, 35));
    root.LinkNode(0, ::ptsname(master));
    {
        // The inner scope closes the link before the master end is closed.
        CHidLink link;
        ASSERT_NE(link.Open(kVendor, kProduct), nullptr);
        const Bytes request = {3, 4, 42, 1};
        ASSERT_TRUE(link.WriteReport(request.data(), request.size(), 100));
        Bytes written(36);
        std::size_t got = 0;
        // A terminal is a byte stream, so one report may arrive in several reads; the loop gathers
        // all 36 bytes, the ID and 35 values.
        while (got < written.size()) {
            const ssize_t n = ::read(master, written.data() + got, written.size() - got);
            ASSERT_GT(n, 0);
            got += static_cast<std::size_t>(n);
        }
        EXPECT_EQ(Bytes(written.begin(), written.begin() + 5), (Bytes{0, 3, 4, 42, 1}));

        const Bytes report = Range(1, 35);
        // Written in one call and without an ID byte, as this descriptor declares no report IDs.
        ASSERT_EQ(::write(master, report.data(), report.size()), 35);
        Logical out{};
        ASSERT_EQ(link.ReadReport(out, 1000), ReadResult::Data);
        EXPECT_EQ(Bytes(out.begin(), out.end()), report);
    }
    ::close(master);
}

} // namespace
