// SPDX-License-Identifier: MIT
// The library through its four exports against the simulated unit, found through the normal
// device path: sessions, notifications, the unit's faults, unplugging and restarting, and the
// report formats a unit may declare.
#include "sim/SimUnit.h"
#include "tlx27n.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace sim = tlx27n::sim;
using Posts = std::vector<std::pair<uintptr_t, intptr_t>>;

// Collects what the library posts. The callback receives only the base pointer and casts it back,
// so it may be installed only in objects that really are a Window.
struct Window : tlx27n_window {
    Window() : tlx27n_window{&Window::OnPost} {}
    static void OnPost(tlx27n_window* self, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        auto* w = static_cast<Window*>(self);
        std::lock_guard lock(w->mutex);
        // Has to match the message number that SimSession::Open passes to tlx27nInitialize.
        EXPECT_EQ(message, 0x8004U);
        w->posts.emplace_back(wparam, lparam);
    }
    // Returns a copy, so callers inspect the posts without holding the mutex and cannot block
    // OnPost.
    Posts Get() {
        std::lock_guard lock(mutex);
        return posts;
    }
    // Polls about once a millisecond for roughly 10 s at least. The predicate also sees the early,
    // still empty list, so it must check the size before it indexes.
    bool WaitFor(const std::function<bool(const Posts&)>& ready) {
        for (int i = 0; i < 10000; ++i) {
            if (ready(Get())) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::mutex mutex;
    Posts posts;
};

// A simulated unit in a temporary root that the library searches.
class SimSession : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/tlxsim.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        ::setenv("TLX27N_HID_ROOT", root.c_str(), 1);
    }
    // The order matters: the library lets go of the device first, then the unit goes, and the
    // directory it was given is removed last.
    void TearDown() override {
        if (handle != nullptr) {
            tlx27nDestroy(handle);
        }
        unit.reset();
        ::unsetenv("TLX27N_HID_ROOT");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Plug(sim::SimOptions options = {}) {
        unit = std::make_unique<sim::SimUnit>(root, std::move(options));
    }
    // Overwrites the handle, so an earlier session must have been destroyed first or it would
    // leak. A refused open leaves null, which TearDown skips.
    bool Open(int32_t type = 1) {
        handle = tlx27nInitialize(&window, 0x8004, type, version);
        return handle != nullptr;
    }
    int32_t Get(int32_t code, uint8_t* data = nullptr) {
        uint8_t scratch[64] = {};
        return tlx27nDeviceControl(handle, code, data != nullptr ? data : scratch);
    }

    std::string root;
    std::unique_ptr<sim::SimUnit> unit;
    // The library gets its address, so it has to outlive the handle; TearDown destroys the handle
    // before the members go.
    Window window;
    // Tests that destroy the handle themselves set it back to null so that TearDown does not
    // destroy it a second time.
    TLX27N_HANDLE handle = nullptr;
    char version[16] = {};
};

TEST_F(SimSession, OpensIdentifiesReadsAndWrites) {
    sim::SimOptions options;
    options.version = "02.31";
    Plug(options);
    EXPECT_EQ(tlx27nIsPresent(), 1);
    ASSERT_TRUE(Open());
    EXPECT_STREQ(version, "02.31");
    uint8_t style[1] = {0x11};
    EXPECT_EQ(tlx27nDeviceControl(handle, TLX27N_CTL_SET_FIXED_STYLE, style), TLX27N_OK);
    EXPECT_TRUE(unit->WaitFor([](const sim::Snapshot& s) { return s.state.fixedStyle == 0x11; }));
    uint8_t status[64] = {};
    EXPECT_EQ(Get(TLX27N_CTL_GET_DEVICE_STATUS, status), TLX27N_OK);
    EXPECT_EQ(status[0], sim::StatusByte(unit->State()));

    // Every request built from the table carries the next sequence number.
    const auto received = unit->Take().received;
    ASSERT_EQ(received.size(), 3U); // identify, set, get
    EXPECT_EQ(received[0].logical.at(0), 0x12);
    // Compared with the previous request, not with a fixed number, because the counter runs on
    // across the tests of this program. The cast makes 255 be followed by 0.
    EXPECT_EQ(received[2].logical.at(2), static_cast<uint8_t>(received[1].logical.at(2) + 1));
}

TEST_F(SimSession, EachVolumeCodeSetsItsOwnLevel) {
    Plug();
    ASSERT_TRUE(Open());
    struct Case {
        int32_t code;
        sim::Channel channel;
        int16_t value;
    };
    for (const Case c : {Case{TLX27N_CTL_SET_MIC_VOLUME, sim::Channel::Microphone, -1234},
                         Case{TLX27N_CTL_SET_SPEAKER_VOLUME, sim::Channel::Speaker, -4321},
                         Case{TLX27N_CTL_SET_VOLUME_2, sim::Channel::Third, -256}}) {
        // The level travels as 16-bit two's complement, low byte first: -1234 is 0xFB2E and is
        // sent as 2E FB.
        const auto raw = static_cast<uint16_t>(c.value);
        uint8_t arg[2] = {static_cast<uint8_t>(raw & 0xFFU), static_cast<uint8_t>(raw >> 8U)};
        EXPECT_EQ(tlx27nDeviceControl(handle, c.code, arg), TLX27N_OK) << c.code;
        const auto index = static_cast<std::size_t>(c.channel);
        EXPECT_TRUE(unit->WaitFor([&](const sim::Snapshot& s) {
            return s.state.levels[index].value == c.value;
        })) << c.code;
    }
}

TEST_F(SimSession, NotificationsReachTheWindowPacked) {
    Plug();
    ASSERT_TRUE(Open());
    unit->SendNotification({48, {0xAB, 0xCD, 0xEF, 0x12, 0x34}});
    unit->SendNotification({17, {1, 2, 0, 0, 0}});
    ASSERT_TRUE(window.WaitFor([](const Posts& p) { return p.size() >= 2; }));
    // The packing depends on the code: 17 puts its first byte high, 1 * 256 + 2 = 258, whereas a
    // first byte of 1 under code 27 arrives as plain 1 in a later test.
    EXPECT_EQ(window.Get(), (Posts{{48, 0xABCE1034}, {17, 258}}));
    unit->PressMicMuteKey();
    EXPECT_TRUE(window.WaitFor([](const Posts& p) {
        // Skips the two posts already checked. They are certain to be there, since the list only
        // grows during this test.
        return std::any_of(p.begin() + 2, p.end(), [](const auto& m) { return m.first == 50; });
    }));
}

TEST_F(SimSession, RejectedRepliesFailOnlyTheirRequest) {
    struct Case {
        const char* name;
        sim::Fault fault;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"wrong sequence", sim::Fault::WrongSequence(), TLX27N_ERR_BAD_REPLY},
        {"sequence without bit 7", sim::Fault::WrongSequence(-2), TLX27N_ERR_BAD_REPLY},
        {"status 1", sim::Fault::Status(1), TLX27N_ERR_BAD_REPLY},
        {"garbage", sim::Fault::Garbage(), TLX27N_ERR_BAD_REPLY},
        {"cut to 4 bytes", sim::Fault::Short(4), TLX27N_ERR_BAD_REPLY},
        {"cut before its data", sim::Fault::Short(5), TLX27N_ERR_BAD_REPLY},
        {"no reply", sim::Fault::NoReply(), TLX27N_ERR_TIMEOUT},
    };
    Plug();
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Fault fault = c.fault;
        // -2 is only a marker in the table; the real number depends on the requests sent so far
        // and is worked out here, just before the request it applies to.
        if (fault.kind == sim::FaultKind::WrongSequence && fault.value == -2) {
            // The request's own number without bit 7: the next request's number is predictable.
            const auto last = unit->Take().received.back().logical.at(2);
            fault.value = static_cast<uint8_t>(last + 1);
        }
        unit->AddFault(fault);
        uint8_t data[64];
        // The filler shows whether a failed request wrote to the caller's buffer, whose first byte
        // must stay 0xEE.
        std::fill(std::begin(data), std::end(data), 0xEE);
        EXPECT_EQ(Get(TLX27N_CTL_GET_SHAKE_FUNCTION, data), c.result);
        EXPECT_EQ(data[0], 0xEE);
        EXPECT_EQ(Get(TLX27N_CTL_GET_SHAKE_FUNCTION, data), TLX27N_OK); // one-shot
    }
    // A bad or missing reply is reported only through the return value; it must not be taken for a
    // lost link and posted.
    EXPECT_TRUE(window.Get().empty());
}

TEST_F(SimSession, IdentifyIsRetriedAfterAMissingReplyAndAForeignModelIsRefused) {
    Plug();
    unit->AddFault(sim::Fault::NoReply().OnlyKind(0x12));
    ASSERT_TRUE(Open()); // the second identify is answered (after one 5 s wait)
    EXPECT_EQ(unit->Take().received.size(), 2U);
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
    handle = nullptr;

    unit->AddFault(sim::Fault::Model("X27N"));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(window.Get().empty());
}

TEST_F(SimSession, UnplugIsToldOnceAndTheHandleStaysUntilDestroyed) {
    Plug();
    ASSERT_TRUE(Open());
    unit->Unplug();
    ASSERT_TRUE(window.WaitFor([](const Posts& p) { return !p.empty(); }));
    // The handle is still accepted after the link is lost, but requests on it fail.
    EXPECT_EQ(Get(TLX27N_CTL_GET_DEVICE_STATUS), TLX27N_ERR_TIMEOUT);
    EXPECT_EQ(tlx27nIsPresent(), 0);
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
    handle = nullptr;
    // Checked after the destroy, so a second link-lost post made during shutdown would also be
    // caught.
    EXPECT_EQ(window.Get(), (Posts{{TLX27N_NOTIFY_LINK_LOST, 0}}));
}

TEST_F(SimSession, RestartIntoTheFirmwareUpdateStateComesBackAsTypeFour) {
    sim::SimOptions options;
    options.restartDelay = std::chrono::milliseconds(100);
    Plug(options);
    ASSERT_TRUE(Open());
    uint8_t mode[1] = {1};
    EXPECT_EQ(tlx27nDeviceControl(handle, TLX27N_CTL_RESTART, mode), TLX27N_OK);
    ASSERT_TRUE(window.WaitFor(
        [](const Posts& p) { return !p.empty() && p.back().first == TLX27N_NOTIFY_LINK_LOST; }));
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
    handle = nullptr;
    // The unit is away for the restart delay and then returns under another type, so its presence
    // is polled for about 5 s; the assertion below tells success from running out of time.
    for (int i = 0; i < 5000 && tlx27nIsPresent() != 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(tlx27nIsPresent(), 4);
    // Drops the requests of the first session, so that an empty log after the next open proves
    // that this open sent nothing.
    unit->ClearLogs();
    ASSERT_TRUE(Open(4));
    EXPECT_TRUE(unit->Take().received.empty()); // no identify in the firmware-update state
}

TEST_F(SimSession, WorksWithEveryReportFormatTheUnitMayDeclare) {
    struct Case {
        const char* name;
        sim::ReportFormat format;
    };
    const std::vector<Case> cases = {
        {"report ID", {5, 35, 35, false}},
        {"other controls", {0, 35, 35, true}},
        {"report ID and other controls", {9, 35, 35, true}},
        {"longer reports", {0, 64, 64, false}},
        {"shorter reports", {0, 11, 28, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimOptions options;
        options.format = c.format;
        options.hidrawNumber = 3;
        Plug(options);
        ASSERT_TRUE(Open());
        // The options set no version here, so this is the simulated unit's default.
        EXPECT_STREQ(version, "01.08");
        uint8_t value[1] = {16};
        EXPECT_EQ(tlx27nDeviceControl(handle, TLX27N_CTL_SET_SHAKE_FUNCTION, value), TLX27N_OK);
        EXPECT_TRUE(
            unit->WaitFor([](const sim::Snapshot& s) { return s.state.shakeFunction == 16; }));
        uint8_t data[64] = {};
        EXPECT_EQ(Get(TLX27N_CTL_GET_SHAKE_FUNCTION, data), TLX27N_OK);
        EXPECT_EQ(data[0], 16);
        unit->SendNotification({27, {1, 0, 0, 0, 0}});
        EXPECT_TRUE(window.WaitFor([](const Posts& p) { return !p.empty(); }));
        EXPECT_EQ(window.Get().back(), (std::pair<uintptr_t, intptr_t>{27, 1}));
        EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
        handle = nullptr;
        // Removed before the next Plug, because make_unique builds the new unit before the
        // assignment destroys the old one, and two would then share the root.
        unit.reset();
        // Without clearing, the next round's wait would be satisfied at once by this round's post.
        std::lock_guard lock(window.mutex);
        window.posts.clear();
    }
}

TEST_F(SimSession, PacedUnitAnswersWithinTheTimeouts) {
    sim::SimOptions options;
    options.pacing = true;
    Plug(options);
    ASSERT_TRUE(Open());
    for (int i = 0; i < 20; ++i) {
        // Stops at the first failure, so a unit that is too slow does not cost up to twenty
        // timeouts.
        ASSERT_EQ(Get(TLX27N_CTL_GET_DEVICE_STATUS), TLX27N_OK);
    }
}

} // namespace
