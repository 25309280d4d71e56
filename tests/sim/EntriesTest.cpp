// SPDX-License-Identifier: MIT
// The unit as the file system shows it: hidraw entries and nodes appear when it is plugged in
// and go when it is unplugged, beside entries of other devices and of other units.
#include "SimTestSupport.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tlx27n::sim::test {
namespace {
namespace fs = std::filesystem;

// The path of the device directory inside the entry; its parent is the hidraw entry itself.
fs::path Sys(const TempRoot& root, int n) {
    return root.path() / "sys/class/hidraw" / ("hidraw" + std::to_string(n)) / "device";
}
fs::path Node(const TempRoot& root, int n) {
    return root.path() / "dev" / ("hidraw" + std::to_string(n));
}

// Asks the unit at the node for its identity. The version is the five characters at 6 to 10, after
// a leading byte, the four-letter tag and a zero. No reply gives an empty text, which matches no
// expected version.
std::string Version(const fs::path& node) {
    RawClient client(node);
    client.Write(kIdentify);
    const auto reply = client.ReadReply();
    return reply ? std::string(reply->begin() + 6, reply->begin() + 11) : "";
}

// Compared byte for byte, so a change to the simulator's default descriptor has to be made here
// too.
const Bytes kDefaultDescriptor{
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,                               // vendor application
    0x06, 0x00, 0xFF, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x23, // 35 x 8 bits
    0x19, 0x01, 0x29, 0x23, 0x81, 0x02,                                     // usages 1-35, input
    0x06, 0x00, 0xFF, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x23, //
    0x19, 0x01, 0x29, 0x23, 0x91, 0x02,                                     // output
    0xC0};

TEST(Entries, PlugMakesEntryAndNodeUnplugRemovesThemForEveryType) {
    const std::pair<int, const char*> types[] = {{1, "HID_ID=0003:00002A5C:00004014\n"},
                                                 {2, "HID_ID=0003:00002A5C:00004015\n"},
                                                 {3, "HID_ID=0003:00002A5C:00004016\n"},
                                                 {4, "HID_ID=0003:00002A5C:00004017\n"}};
    for (const auto& [type, hidId] : types) {
        // A new root for each type, so nothing left from one round can satisfy the next. It is
        // declared before the unit and so outlives it.
        TempRoot root;
        SimOptions options;
        options.productId = ProductOfType(type);
        SimUnit unit(root.path(), options);
        EXPECT_NE(ReadText(Sys(root, 0) / "uevent").find(hidId), std::string::npos) << type;
        const std::string descriptor = ReadText(Sys(root, 0) / "report_descriptor");
        EXPECT_EQ(Bytes(descriptor.begin(), descriptor.end()), kDefaultDescriptor);
        EXPECT_TRUE(IsSocket(Node(root, 0)));
        EXPECT_EQ(unit.NodePath(), Node(root, 0));

        unit.Unplug();
        EXPECT_FALSE(fs::exists(Node(root, 0)));
        // Looks at the whole hidraw0 entry, not just the device directory in it.
        EXPECT_FALSE(fs::exists(Sys(root, 0).parent_path()));
        // Without renumberOnReplug the unit returns under the number it had.
        unit.Plug();
        EXPECT_TRUE(IsSocket(Node(root, 0)));
        EXPECT_TRUE(fs::exists(Sys(root, 0) / "uevent"));
    }
}

TEST(Entries, UnplugAndDestructionEndEveryConnection) {
    TempRoot root;
    // Held by pointer so that the test can destroy the unit while a client is still connected.
    auto unit = std::make_unique<SimUnit>(root.path());
    RawClient first(unit->NodePath());
    RawClient second(unit->NodePath());
    // A connect can succeed before the unit has accepted it, so the test waits for the count;
    // otherwise Unplug might run before both connections are known.
    ASSERT_TRUE(unit->WaitFor([](const Snapshot& s) { return s.connections == 2; }));
    unit->Unplug();
    EXPECT_TRUE(first.WaitForEnd());
    EXPECT_TRUE(second.WaitForEnd());
    unit->Plug();
    RawClient third(unit->NodePath());
    // The count is 1 and not 3, since the two ended connections no longer count.
    ASSERT_TRUE(unit->WaitFor([](const Snapshot& s) { return s.connections == 1; }));
    unit.reset();
    EXPECT_TRUE(third.WaitForEnd());
    EXPECT_FALSE(fs::exists(Node(root, 0)));
    EXPECT_FALSE(fs::exists(Sys(root, 0)));
}

TEST(Entries, ForeignAndUnreadableEntriesStandBesideTheUnit) {
    TempRoot root;
    SimOptions options;
    options.hidrawNumber = 3;
    // Number, vendor, product and whether the entry is unreadable. Entry 7 has the product id of a
    // real unit but a vendor id one higher (0x2A5D against 0x2A5C), so a match on the product
    // alone would take it for one.
    options.extraEntries = {
        {1, 0x046D, 0xC52B, false}, {2, 0, 0, true}, {7, 0x2A5D, 0x4014, false}};
    {
        SimUnit unit(root.path(), options);
        EXPECT_NE(ReadText(Sys(root, 1) / "uevent").find("HID_ID=0003:0000046D:0000C52B"),
                  std::string::npos);
        EXPECT_TRUE(fs::is_directory(Sys(root, 2)));
        EXPECT_FALSE(fs::exists(Sys(root, 2) / "uevent"));
        EXPECT_FALSE(fs::exists(Node(root, 2)));
        EXPECT_NE(ReadText(Sys(root, 7) / "uevent").find("HID_ID=0003:00002A5D:00004014"),
                  std::string::npos);
        // Another device's node takes connections and reports, and never answers.
        RawClient other(Node(root, 1));
        other.Write(kIdentify);
        // Silence can only be shown by waiting, so the wait is kept to 200 ms.
        EXPECT_FALSE(other.ReadMessage(200ms).has_value());
        EXPECT_EQ(Version(Node(root, 3)), "01.08");
        unit.Unplug();
        EXPECT_TRUE(fs::exists(Sys(root, 1) / "uevent")) << "other devices stay plugged in";
    }
    // Unplugging left the other devices in place; destroying the unit takes them away too, with
    // their nodes.
    for (int n : {1, 2, 3, 7}) {
        EXPECT_FALSE(fs::exists(Sys(root, n))) << n;
        EXPECT_FALSE(fs::exists(Node(root, n))) << n;
    }
}

TEST(Entries, TwoUnitsShareARootWithTheirOwnNumbers) {
    // The first unit keeps the default number 0. Versions given with one leading digit come back
    // with two, "1.08" as "01.08".
    TempRoot root;
    SimOptions a, b;
    a.version = "1.08";
    b.hidrawNumber = 12;
    b.version = "2.01";
    SimUnit first(root.path(), a);
    SimUnit second(root.path(), b);
    EXPECT_EQ(Version(Node(root, 0)), "01.08");
    EXPECT_EQ(Version(Node(root, 12)), "02.01");
}

TEST(Entries, RenumberingTakesTheNextNumberOnEveryReplug) {
    TempRoot root;
    SimOptions options;
    options.hidrawNumber = 4;
    options.renumberOnReplug = true;
    SimUnit unit(root.path(), options);
    // Starting from 4, the first replug gives 5 and the second 6, and each time the previous node
    // must be gone.
    for (int n : {5, 6}) {
        unit.Unplug();
        unit.Plug();
        EXPECT_EQ(unit.NodePath(), Node(root, n));
        EXPECT_FALSE(fs::exists(Node(root, n - 1)));
        EXPECT_TRUE(fs::exists(Sys(root, n) / "uevent"));
    }
}

TEST(Entries, NodeInUseIsRefusedStaleNodeIsReplacedLongPathIsRefused) {
    TempRoot root;
    {
        SimUnit live(root.path());
        EXPECT_THROW(SimUnit(root.path()), std::runtime_error);
        EXPECT_EQ(Version(Node(root, 0)), "01.08") << "the refused unit leaves the live one alone";
    }
    // A node left by a unit that died: a socket file nobody listens at.
    {
        const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // bind needs the directory, and this call accepts one that is already there.
        fs::create_directories(root.path() / "dev");
        std::strcpy(address.sun_path, Node(root, 0).c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing a bound socket does not remove its file, so the node stays behind with no
        // listener. That is what tells it from the live node above, which must be refused.
        close(fd);
    }
    {
        SimUnit unit(root.path());
        EXPECT_EQ(Version(Node(root, 0)), "01.08");
    }
    // The slash, the 100 letters and "/dev/hidraw0" alone make 113 bytes, more than the 107 a
    // socket path can have, however short the root is.
    const fs::path deep = root.path() / std::string(100, 'd');
    // The options are passed although they are the defaults: SimUnit(deep) as a statement would
    // declare a new variable named deep instead of building a unit.
    EXPECT_THROW(SimUnit(deep, SimOptions{}), std::runtime_error);
}

TEST(Entries, BadOptionsAreRefused) {
    TempRoot root;
    // Each set has a single bad field, so each throw can be traced to it. The exception is
    // invalid_argument, distinct from the runtime_error for a node in use or a path too long.
    SimOptions tag, version, inputs;
    tag.modelTag = "T27";
    version.version = "123.45";
    inputs.format.inputValues = 5;
    for (const auto* options : {&tag, &version, &inputs}) {
        EXPECT_THROW(SimUnit(root.path(), *options), std::invalid_argument);
    }
    // The refusals must leave no node behind.
    EXPECT_FALSE(fs::exists(Node(root, 0)));
}

} // namespace
} // namespace tlx27n::sim::test
