// SPDX-License-Identifier: MIT
// Why a unit's node cannot be used: the walk that names the node this user may not open before
// one that another program holds, and a device held with an exclusive lock told apart from one
// that opens.

#include "unit/Access.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace tlx27n::unit;
namespace fs = std::filesystem;

// Checks how the walk over hidraw entries picks the blocked node and how an open error is classed.
// TempRoot lays out a small sysfs and dev tree in a temporary folder, and that folder is passed as
// the root to walk. The first test hands FindBlockedNode an opener that takes its errors from a
// table; the second passes none and puts real flock locks on a plain file. The third tests the
// classing alone and needs no tree. Each tree belongs to one test and goes with its TempRoot.
class TempRoot {
public:
    TempRoot() {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer;
        // m_path copies the result before that buffer goes.
        std::string pattern = (fs::temp_directory_path() / "tlx27n-access-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempRoot() {
        // With an error code, a failed removal does not throw, which in a destructor would end the
        // whole test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

    // A hidraw entry as sysfs shows it, with a plain file standing for the node.
    void AddEntry(int number, const std::string& product) const {
        const std::string name = "hidraw" + std::to_string(number);
        fs::create_directories(m_path / "sys/class/hidraw" / name / "device");
        // The temporary stream closes at the end of the statement, so the text is on file before a
        // walk reads it. The product is hexadecimal text: "4015" here is expected back as 0x4015.
        std::ofstream(m_path / "sys/class/hidraw" / name / "device/uevent")
            << "HID_ID=0003:00002A5C:0000" << product << "\n";
        fs::create_directories(m_path / "dev");
        std::ofstream(m_path / "dev" / name);
    }

private:
    fs::path m_path;
};

TEST(Access, TheNodeThisUserMayNotOpenIsNamedBeforeOneThatIsHeld) {
    TempRoot root;
    for (const auto& [number, product] :
         std::map<int, std::string>{{0, "4014"}, {1, "4015"}, {2, "4016"}, {3, "4017"}}) {
        root.AddEntry(number, product);
    }
    // All four nodes exist in every case and only the errors differ. In the last case hidraw0 is
    // busy, yet hidraw2 is expected: the walk must go on past a busy node, because a later one may
    // lack permission.
    const struct {
        const char* what;
        std::map<std::string, int> errors; // by node name; others open
        const char* node;                  // expected, or none
        uint16_t product;
        OpenProblem problem;
    } cases[] = {
        {"all open", {}, nullptr, 0, OpenProblem::None},
        {"gone and other errors are no block",
         {{"hidraw0", ENOENT}, {"hidraw1", EIO}},
         nullptr,
         0,
         OpenProblem::None},
        {"busy", {{"hidraw1", EBUSY}}, "hidraw1", 0x4015, OpenProblem::Busy},
        {"locked", {{"hidraw2", EWOULDBLOCK}}, "hidraw2", 0x4016, OpenProblem::Busy},
        {"the first busy one",
         {{"hidraw1", EBUSY}, {"hidraw3", EBUSY}},
         "hidraw1",
         0x4015,
         OpenProblem::Busy},
        {"permission wins over an earlier busy node",
         {{"hidraw0", EBUSY}, {"hidraw2", EACCES}, {"hidraw3", EPERM}},
         "hidraw2",
         0x4016,
         OpenProblem::Permission},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns an errno value, or 0 for a node that opens. Nothing is really opened, so the
        // permission cases come out the same for root.
        const auto open = [&](const fs::path& node) {
            const auto it = c.errors.find(node.filename().string());
            return it == c.errors.end() ? 0 : it->second;
        };
        const std::optional<BlockedNode> blocked = FindBlockedNode(root.Path(), open);
        // A mismatch ends the test here, since c.node may be null and is used below.
        ASSERT_EQ(blocked.has_value(), c.node != nullptr);
        if (blocked) {
            EXPECT_EQ(blocked->node, root.Path() / "dev" / c.node);
            EXPECT_EQ(blocked->productId, c.product);
            EXPECT_EQ(blocked->problem, c.problem);
            // The errno itself is kept beside its class: EWOULDBLOCK stays EWOULDBLOCK although
            // the problem is Busy.
            EXPECT_EQ(blocked->error, c.errors.at(c.node));
        }
    }
    // A root without the sysfs folder counts as having no blocked node.
    EXPECT_FALSE(FindBlockedNode(root.Path() / "missing"));
}

TEST(Access, ANodeHeldWithAnExclusiveLockIsBusyAndOpensAgainOnceReleased) {
    TempRoot root;
    root.AddEntry(5, "4014");
    const fs::path node = root.Path() / "dev/hidraw5";
    EXPECT_EQ(TryOpenNode(node), 0);
    EXPECT_FALSE(FindBlockedNode(root.Path()));

    // A flock lock belongs to the open file description, so a second open in this same process
    // conflicts with it just as another program's would.
    const int other = ::open(node.c_str(), O_RDWR | O_CLOEXEC); // another program's open
    ASSERT_GE(other, 0);
    // Without LOCK_NB this call waits, so it would hang if the checks above had left a lock on the
    // node.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(TryOpenNode(node), EWOULDBLOCK);
    const std::optional<BlockedNode> blocked = FindBlockedNode(root.Path());
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->problem, OpenProblem::Busy);
    EXPECT_EQ(blocked->node, node);

    // A shared lock of the other program's leaves the node usable.
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    // The second flock call turned the exclusive lock into a shared one. Success here means that
    // TryOpenNode asks for nothing a shared lock would refuse.
    EXPECT_EQ(TryOpenNode(node), 0);
    ::close(other);
    EXPECT_EQ(TryOpenNode(node), 0);
    EXPECT_EQ(TryOpenNode(root.Path() / "dev/hidraw9"), ENOENT);
}

TEST(Access, EveryOpenErrorHasItsProblem) {
    // The walk in the first test passes over ENOENT and EIO, which are Gone and Other here; only
    // Permission and Busy make a node blocked.
    const struct {
        int error;
        OpenProblem problem;
    } cases[] = {{0, OpenProblem::None},
                 {EACCES, OpenProblem::Permission},
                 {EPERM, OpenProblem::Permission},
                 {EBUSY, OpenProblem::Busy},
                 {EWOULDBLOCK, OpenProblem::Busy},
                 {ENOENT, OpenProblem::Gone},
                 {ECONNREFUSED, OpenProblem::Gone},
                 {EIO, OpenProblem::Other}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProblemOf(c.error), c.problem) << c.error;
    }
}

} // namespace
