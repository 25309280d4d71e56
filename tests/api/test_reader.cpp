// SPDX-License-Identifier: MIT
// The reader thread: notifications become posted messages, other reports become replies, and a
// dead link is told exactly once.
#include "fixture/DeviceFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace tlx27n;
using namespace tlx27n::test;

// Builds a report in the form the reader takes for a notification: 5 in byte 0, the type in byte 3
// and the values from byte 4. The second byte stays 9 even when fewer values follow.
Bytes Notification(uint8_t type, Bytes values) {
    Bytes report = {5, 9, 0, type};
    report.insert(report.end(), values.begin(), values.end());
    return report;
}

TEST(Reader, PostsEachNotificationWithItsPackedValue) {
    struct Case {
        uint8_t type;
        Bytes values;
        uint32_t lparam;
    };
    // Most types pack their leading bytes with the high byte first and ignore the rest: type 17
    // makes 1 * 256 + 2 = 258 of 1, 2, 3, and type 27 keeps just the 7.
    const std::vector<Case> cases = {
        {48, {0xAB, 0xCD, 0xEF, 0x12, 0x34}, 0xABCE1034},
        {0, {1, 2, 3, 4, 5}, 0x00010203},
        {50, {0xFF, 0x01, 0x05}, 0x00FF0105},
        {17, {1, 2, 3}, 258},
        {49, {0x80, 0xFF}, 0x80FF},
        {27, {7, 9}, 7},
        {1, {0x93, 1}, 0x93},
        {54, {0xFE}, 0xFE},
        {2, {1, 2, 3, 4, 5}, 0}, // no packing rule: value 0, still posted
        {253, {1, 2, 3, 4, 5}, 0},
    };
    DeviceFixture f;
    ASSERT_TRUE(f.Start(1));
    for (const Case& c : cases) {
        f.unit->Send(Notification(c.type, c.values));
    }
    ASSERT_TRUE(f.window.WaitFor(cases.size()));
    const auto messages = f.window.Messages();
    // WaitFor may return with more messages than asked for, so the exact count is checked
    // separately before indexing.
    ASSERT_EQ(messages.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(int{cases[i].type});
        EXPECT_EQ(messages[i],
                  (Posted{kNotifyMessage, cases[i].type, static_cast<intptr_t>(cases[i].lparam)}));
    }
}

TEST(Reader, WithoutWindowNotificationsAreDropped) {
    DeviceFixture f;
    // Calls StartUp directly in order to pass a null window.
    ASSERT_TRUE(f.device->StartUp(nullptr, kNotifyMessage, 1, nullptr));
    // Sent before the unplug, so the reader meets the notification first and the dead link after
    // it.
    f.unit->Send(Notification(1, {1}));
    f.unit->Unplug();
    // The reader ends on the dead link; nothing to post to and nothing crashes.
    for (int i = 0; i < 5000 && !f.device->m_bStop; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(f.device->m_bStop);
}

TEST(Reader, NonNotificationReportsAreRepliesAndEveryReportIsOneDuringFirmwareMode) {
    DeviceFixture f({}, 0x4017);
    ASSERT_TRUE(f.Start(4));
    // Clears any earlier signal, so that the wait below can end only through the report sent next.
    f.device->m_hReplyEvent.Reset();
    // The first byte is 4 and not 5, which makes this a reply; 0x85 sits in byte 2, where requests
    // carry their sequence number.
    f.unit->Send({4, 7, 0x85, 1, 0, 9, 9});
    ASSERT_TRUE(f.device->m_hReplyEvent.Wait(5000));
    EXPECT_EQ(f.device->m_hReplyEvent.LastReply()[2], 0x85);

    f.device->m_bFirmwareMode = true;
    f.device->m_hReplyEvent.Reset();
    // The same kind of report that is posted in normal mode must now arrive as a reply, unchanged,
    // with its value still in byte 4.
    f.unit->Send(Notification(1, {0x13}));
    ASSERT_TRUE(f.device->m_hReplyEvent.Wait(5000));
    EXPECT_EQ(f.device->m_hReplyEvent.LastReply()[0], 5);
    EXPECT_EQ(f.device->m_hReplyEvent.LastReply()[4], 0x13);
    EXPECT_TRUE(f.window.Messages().empty());
}

TEST(Reader, UnplugPostsLinkLostOnceAndTearDownNothingMore) {
    DeviceFixture f;
    ASSERT_TRUE(f.Start(1));
    f.unit->Send(Notification(1, {0x11}));
    // The link-lost type is the library's: the unit's own report of it is not passed on.
    f.unit->Send(Notification(TLX27N_NOTIFY_LINK_LOST, {1, 2, 3, 4, 5}));
    f.unit->Unplug();
    ASSERT_TRUE(f.window.WaitFor(2));
    uint8_t data[30];
    // After the loss a request reports a timeout; there is no separate result for a lost link.
    EXPECT_EQ(f.device->Dispatch(TLX27N_CTL_GET_DEVICE_STATUS, data), TLX27N_ERR_TIMEOUT);
    f.device->TearDown();
    // Compared after the tear-down, so a second link-lost message would show. Its value of 0 tells
    // the library's own message from the unit's report, whose values were 1 to 5.
    EXPECT_EQ(f.window.Messages(),
              (std::vector<Posted>{{kNotifyMessage, 1, 0x11}, {kNotifyMessage, 255, 0}}));
    EXPECT_TRUE(f.device->m_bStop);
}

TEST(Reader, UnplugDuringFirmwareModePostsNothingAndStops) {
    DeviceFixture f({}, 0x4017);
    ASSERT_TRUE(f.Start(4));
    f.device->m_bFirmwareMode = true;
    f.unit->Unplug();
    // No message is expected, so there is nothing to wait for in the window; the stop flag is
    // polled for about five seconds at least.
    for (int i = 0; i < 5000 && !f.device->m_bStop; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked before TearDown, so the flag must have been set by the reader's own end.
    EXPECT_TRUE(f.device->m_bStop);
    f.device->TearDown();
    EXPECT_TRUE(f.window.Messages().empty());
}

TEST(Reader, TearDownOfAnIdleDeviceEndsTheReaderWithoutMessages) {
    DeviceFixture f;
    ASSERT_TRUE(f.Start(1));
    f.device->TearDown(); // the reader is woken, not waited out (measured in bench/)
    // A thread that is no longer joinable has been joined, so no reader is left to touch the
    // device.
    EXPECT_FALSE(f.device->m_readerThread.joinable());
    EXPECT_FALSE(f.device->m_hid.IsOpen());
    EXPECT_TRUE(f.window.Messages().empty());
    f.device->TearDown(); // a second tear-down does nothing
}

} // namespace
