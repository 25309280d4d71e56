// SPDX-License-Identifier: MIT
// A hostile unit against the library's four exports: a simulated unit declaring each of the
// costliest descriptor shapes sends bursts of notifications and random reports of every length,
// meets
// faults on its replies and is unplugged, while another thread keeps asking for presence and
// odd files lie under the same HID root. Nothing hangs, crashes or is lost: every call returns
// one of its results, every notification of the unit is posted, a lost link is posted once,
// and tear-down returns while the unit still sends its costliest reports. Bounded by counts of
// reports and requests, not by time.
#include "fixture/DeviceFixture.h"
#include "sim/SimUnit.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

using namespace tlx27n;
using test::kNotifyMessage;
using test::RecordingWindow;

// Reports go out in bursts that a reader's socket holds whole (a unit that sends faster than the
// PC reads loses reports, as hidraw does), each burst waited for through its last notification.
constexpr int kBursts = 10;
constexpr int kPerBurst = 6; // random reports, then as many notifications
constexpr std::size_t kNotices = kBursts * kPerBurst;
constexpr uint8_t kNoticeType = 27; // the attenuator's, value b4

std::size_t Posts(const RecordingWindow& window, uintptr_t type) {
    const auto messages = window.Messages();
    return static_cast<std::size_t>(std::count_if(
        messages.begin(), messages.end(), [&](const test::Posted& p) { return p.wparam == type; }));
}

bool WaitForPosts(const RecordingWindow& window, uintptr_t type, std::size_t count) {
    for (int i = 0; i < 10000 && Posts(window, type) < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Posts(window, type) >= count;
}

bool WaitForPresence(int32_t type) {
    for (int i = 0; i < 10000; ++i) {
        if (tlx27nIsPresent() == type) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int32_t GetStatus(TLX27N_HANDLE handle) {
    uint8_t data[64] = {};
    return tlx27nDeviceControl(handle, TLX27N_CTL_GET_DEVICE_STATUS, data);
}

// Random messages of every length up to a whole report and its ID; those that start with the
// unit's report ID never start a notification, so that the unit's own can be counted.
void SendRandomReports(sim::SimUnit& unit, std::mt19937& rng, int count) {
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> message(1 + rng() % 4097);
        for (auto& b : message) {
            b = static_cast<uint8_t>(rng());
        }
        if (i % 2 == 0) {
            message[0] = 1;
        }
        if (message[0] == 1 && message.size() > 1 && message[1] == 5) {
            message[1] = 6;
        }
        unit.SendRaw(std::move(message));
    }
}

// A root with odd entries before the unit's: a FIFO in place of a uevent, a FIFO and a folder in
// place of matching entries' descriptors, and a matching entry whose reports would take more
// memory than one interface may.
void AddOddEntries(test::HidRootFixture& root) {
    root.AddEntry(0, 0x2A5C, 0x4014, test::VendorDescriptor(35, 35));
    root.MakeFifo(0, "uevent");
    root.AddEntry(1, 0x2A5C, 0x4014, test::VendorDescriptor(35, 35));
    root.MakeFifo(1, "report_descriptor");
    root.Listen(1);
    root.WriteUevent(2, "HID_ID=0003:00002A5C:00004014\n");
    std::filesystem::create_directories(root.EntryDir(2) + "/report_descriptor");
    root.AddEntry(3, 0x2A5C, 0x4014, test::OverBudgetDescriptor());
    root.Listen(3);
}

TEST(HostileUnit, EveryShapeSurvivesFloodsFaultsAndPlugging) {
    for (const sim::HostileShape shape : sim::HostileShapes()) {
        SCOPED_TRACE(std::string(sim::HostileShapeName(shape)));
        test::HidRootFixture root;
        AddOddEntries(root);
        sim::SimOptions options;
        options.format.hostile = shape;
        options.hidrawNumber = 4;
        sim::SimUnit unit(root.Root(), options);
        const std::jthread presence([](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                const int32_t type = tlx27nIsPresent();
                EXPECT_TRUE(type == 0 || type == 1) << type;
            }
        });
        std::mt19937 rng(static_cast<unsigned>(shape));
        for (const bool unplugWhileOpen : {false, true}) {
            SCOPED_TRACE(unplugWhileOpen ? "unplugged while open" : "closed while flooded");
            ASSERT_TRUE(WaitForPresence(1));
            RecordingWindow window;
            char version[16] = {};
            TLX27N_HANDLE handle = tlx27nInitialize(&window, kNotifyMessage, 1, version);
            ASSERT_NE(handle, nullptr);
            EXPECT_STREQ(version, "01.08");

            // Faulty replies, random reports and the unit's notifications while gets run.
            for (const sim::Fault& fault : {sim::Fault::Garbage(), sim::Fault::Short(2),
                                            sim::Fault::WrongSequence(), sim::Fault::Status()}) {
                unit.AddFault(fault);
            }
            std::jthread flood([&] {
                for (int burst = 0; burst < kBursts; ++burst) {
                    SendRandomReports(unit, rng, kPerBurst);
                    for (int i = 0; i < kPerBurst; ++i) {
                        const auto value = static_cast<uint8_t>(burst * kPerBurst + i);
                        unit.SendNotification(sim::Notice{kNoticeType, {value, 0, 0, 0, 0}});
                    }
                    EXPECT_TRUE(WaitForPosts(window, kNoticeType,
                                             static_cast<std::size_t>((burst + 1) * kPerBurst)));
                }
            });
            for (int i = 0; i < 30; ++i) {
                const int32_t result = GetStatus(handle);
                EXPECT_TRUE(result == TLX27N_OK || result == TLX27N_ERR_BAD_REPLY ||
                            result == TLX27N_ERR_TIMEOUT)
                    << result;
            }
            flood.join();
            // Every notification came, in order; then the unit answers again.
            std::vector<intptr_t> values;
            for (const test::Posted& p : window.Messages()) {
                if (p.wparam == kNoticeType) {
                    values.push_back(p.lparam);
                }
            }
            ASSERT_EQ(values.size(), kNotices);
            for (std::size_t i = 0; i < kNotices; ++i) {
                EXPECT_EQ(values[i], static_cast<intptr_t>(i));
            }
            unit.ClearFaults();
            EXPECT_EQ(GetStatus(handle), TLX27N_OK);

            // The end comes while the unit sends its costliest reports.
            std::jthread worst([&] {
                for (int i = 0; i < 200; ++i) {
                    unit.SendNotification(sim::Notice{50, {3, 1, 0, 0, 0}});
                }
                if (unplugWhileOpen) {
                    unit.Unplug();
                }
            });
            if (unplugWhileOpen) {
                EXPECT_TRUE(WaitForPosts(window, TLX27N_NOTIFY_LINK_LOST, 1));
            }
            EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
            worst.join();
            EXPECT_EQ(Posts(window, TLX27N_NOTIFY_LINK_LOST), unplugWhileOpen ? 1U : 0U);
            unit.Plug();
        }
    }
}

} // namespace
