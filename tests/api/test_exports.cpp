// SPDX-License-Identifier: MIT
// The four exported functions of libtlx27n.so: finding units, opening and closing them, the
// single-device slot and its handles, and calls from several threads.
#include "fixture/HidFixture.h"
#include "tlx27n.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using tlx27n::test::Bytes;
using tlx27n::test::FakeUnit;
using tlx27n::test::HidRootFixture;
using tlx27n::test::VendorDescriptor;

// OnPost ignores the message number it is given, so no test checks that this value comes back.
constexpr uint32_t kMessage = 0x8004;

// Stands in for the caller's window. The base holds a pointer to a plain function, so a static
// member is stored there and finds its object again through `self`. Posts may come from the
// device's reader thread while the test thread looks at the list, so the mutex guards every access
// to `posts`.
struct Window : tlx27n_window {
    Window() : tlx27n_window{&Window::OnPost} {}
    static void OnPost(tlx27n_window* self, uint32_t, uintptr_t wparam, intptr_t lparam) {
        // The downcast holds because the tests hand the library only pointers to Window objects,
        // so `self` is the base part of one.
        auto* w = static_cast<Window*>(self);
        std::lock_guard lock(w->mutex);
        w->posts.emplace_back(wparam, lparam);
    }
    // Returns a copy made under the lock, so the caller can compare it while further posts arrive.
    std::vector<std::pair<uintptr_t, intptr_t>> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
    // Polls about once a millisecond and gives up after 5000 sleeps, so a missing post costs at
    // least five seconds and then returns false instead of hanging. The count is taken once more
    // after the loop to include a post that came during the last sleep.
    bool WaitFor(std::size_t n) {
        for (int i = 0; i < 5000 && Posts().size() < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Posts().size() >= n;
    }
    std::mutex mutex;
    std::vector<std::pair<uintptr_t, intptr_t>> posts;
};

// A root with scripted units of the given products at hidraw0, hidraw1, ...
struct Units {
    // The position in `products` is both the hidraw number and the index into `units`: {0x4016,
    // 0x4014} puts 0x4016 at hidraw0 and makes it units[0].
    explicit Units(std::vector<uint32_t> products) {
        for (unsigned n = 0; n < products.size(); ++n) {
            root.AddEntry(n, TLX27N_VENDOR_ID, products[n], VendorDescriptor(35, 35));
            units.push_back(std::make_unique<FakeUnit>(root.Listen(n), 0, FakeUnit::Unit()));
        }
    }
    // Adds up what the units have received so far; 0 proves that the library sent nothing to any
    // of them.
    std::size_t Requests() const {
        std::size_t n = 0;
        for (const auto& u : units) {
            n += u->Received().size();
        }
        return n;
    }
    // Declared before `units` so that it is destroyed after them: the fake units end while the
    // root they listen in still exists.
    HidRootFixture root;
    std::vector<std::unique_ptr<FakeUnit>> units;
};

TEST(IsPresent, ReportsTheFirstProductInProductOrderWithoutExchangingReports) {
    struct Case {
        std::vector<uint32_t> products;
        int32_t type;
    };
    // Products 0x4014 to 0x4017 map to types 1 to 4, and the lowest type wins whatever the hidraw
    // order. With {0x4016, 0x4014} the unit at hidraw0 is type 3, yet the answer is 1. Products
    // outside that range count as absent and give 0.
    for (const Case& c :
         {Case{{}, 0}, Case{{0x4014}, 1}, Case{{0x4015}, 2}, Case{{0x4016}, 3}, Case{{0x4017}, 4},
          Case{{0x4016, 0x4014}, 1}, Case{{0x4017, 0x4015}, 2}, Case{{0x4018, 0x1234}, 0}}) {
        SCOPED_TRACE(c.type);
        Units units(c.products);
        EXPECT_EQ(tlx27nIsPresent(), c.type);
        EXPECT_EQ(units.Requests(), 0U);
    }
}

TEST(Initialize, OpensTheRequestedTypeOnly) {
    Units units({0x4014});
    // Only type 1 is attached. Types 2 and 4 are valid but have no unit here, while 0, 5 and -1
    // lie outside the range 1 to 4; both kinds must give a null handle.
    for (const int32_t type : {0, 2, 4, 5, -1}) {
        EXPECT_EQ(tlx27nInitialize(nullptr, kMessage, type, nullptr), nullptr) << type;
    }
    char version[16] = {};
    Window window;
    TLX27N_HANDLE handle = tlx27nInitialize(&window, kMessage, 1, version);
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(version, "01.08");
    uint8_t data[30] = {};
    EXPECT_EQ(tlx27nDeviceControl(handle, TLX27N_CTL_GET_DEVICE_STATUS, data), TLX27N_OK);
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
    // Looked at after the destroy, so it covers the whole life of the device: an ordinary open,
    // request and close post nothing.
    EXPECT_TRUE(window.Posts().empty());
}

TEST(Initialize, FirmwareUpdateStateOpensWithoutAnyReport) {
    Units units({0x4017});
    // Starts with text so that any write shows, even one that would only store an empty string.
    char version[16] = "untouched";
    TLX27N_HANDLE handle = tlx27nInitialize(nullptr, kMessage, 4, version);
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(version, "untouched");
    EXPECT_EQ(units.Requests(), 0U);
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
}

TEST(Initialize, RefusesAForeignModelAndLeavesNothingOpen) {
    HidRootFixture root;
    root.AddEntry(0, TLX27N_VENDOR_ID, 0x4014, VendorDescriptor(35, 35));
    // Vendor and product match type 1, so the search accepts this interface. Only the unit's own
    // answer differs, and the refusal has to come from that.
    FakeUnit unit(root.Listen(0), 0, FakeUnit::Unit("Q27N"));
    Window window;
    EXPECT_EQ(tlx27nInitialize(&window, kMessage, 1, nullptr), nullptr);
    EXPECT_EQ(tlx27nDeviceControl(nullptr, TLX27N_CTL_GET_DEVICE_STATUS, nullptr),
              TLX27N_ERR_BAD_HANDLE);
    EXPECT_TRUE(window.Posts().empty());
}

TEST(Handles, OnlyTheOpenDeviceIsAccepted) {
    Units units({0x4014});
    uint8_t data[30] = {};
    EXPECT_EQ(tlx27nDestroy(nullptr), TLX27N_ERR_BAD_HANDLE);
    // Code 99 gives TLX27N_OK on an open device, as the end of this test shows, so the error here
    // comes from the handle and not from the code.
    EXPECT_EQ(tlx27nDeviceControl(nullptr, 99, data), TLX27N_ERR_BAD_HANDLE);
    TLX27N_HANDLE first = tlx27nInitialize(nullptr, kMessage, 1, nullptr);
    ASSERT_NE(first, nullptr);
    // A valid pointer that was never handed out as a handle is refused even while a device is
    // open.
    EXPECT_EQ(tlx27nDeviceControl(&data, 99, data), TLX27N_ERR_BAD_HANDLE);
    EXPECT_EQ(tlx27nDestroy(first), TLX27N_OK);
    EXPECT_EQ(tlx27nDestroy(first), TLX27N_ERR_BAD_HANDLE);
    EXPECT_EQ(tlx27nDeviceControl(first, 99, data), TLX27N_ERR_BAD_HANDLE);

    // The next device (whose object may well live where the first one did) has a handle of
    // its own; the destroyed device's handle stays refused and cannot close the new one.
    TLX27N_HANDLE next = tlx27nInitialize(nullptr, kMessage, 1, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(tlx27nDeviceControl(first, 99, data), TLX27N_ERR_BAD_HANDLE);
    EXPECT_EQ(tlx27nDestroy(first), TLX27N_ERR_BAD_HANDLE);
    EXPECT_EQ(tlx27nDeviceControl(next, 99, data), TLX27N_OK);
    EXPECT_EQ(tlx27nDestroy(next), TLX27N_OK);
}

TEST(Handles, ASecondInitializeClosesAndReplacesTheFirstDevice) {
    Units units({0x4014});
    Window firstWindow;
    Window secondWindow;
    TLX27N_HANDLE first = tlx27nInitialize(&firstWindow, kMessage, 1, nullptr);
    ASSERT_NE(first, nullptr);
    // No destroy comes before this call: opening again is what closes the first device and takes
    // over the single slot.
    TLX27N_HANDLE second = tlx27nInitialize(&secondWindow, kMessage, 1, nullptr);
    ASSERT_NE(second, nullptr);
    uint8_t data[30] = {};
    EXPECT_NE(first, second);
    EXPECT_EQ(tlx27nDeviceControl(first, 99, data), TLX27N_ERR_BAD_HANDLE);
    EXPECT_EQ(tlx27nDestroy(first), TLX27N_ERR_BAD_HANDLE);
    // Both devices were opened on the same unit, so this report would show up in firstWindow if
    // the first reader were still running. Waiting for secondWindow first means the report has
    // been delivered by the time firstWindow is checked.
    units.units[0]->Send({5, 9, 0, 1, 0x13});
    ASSERT_TRUE(secondWindow.WaitFor(1));
    EXPECT_EQ(tlx27nDestroy(second), TLX27N_OK);
    EXPECT_TRUE(firstWindow.Posts().empty()); // the first device's reader had ended
}

TEST(LinkLost, IsPostedOnceAndTheDeviceStaysOpenUntilDestroyed) {
    Units units({0x4014});
    Window window;
    TLX27N_HANDLE handle = tlx27nInitialize(&window, kMessage, 1, nullptr);
    ASSERT_NE(handle, nullptr);
    units.units[0]->Unplug();
    ASSERT_TRUE(window.WaitFor(1));
    uint8_t data[30] = {};
    // The result is a timeout and not a bad handle: losing the link does not release the slot, and
    // the owner still has to destroy the device.
    EXPECT_EQ(tlx27nDeviceControl(handle, 99, data), TLX27N_ERR_TIMEOUT);
    EXPECT_EQ(tlx27nDestroy(handle), TLX27N_OK);
    // Compared after the destroy, when a second post from the reader or from closing would be in
    // the list too.
    EXPECT_EQ(window.Posts(), (std::vector<std::pair<uintptr_t, intptr_t>>{{255, 0}}));
}

// Calls from several threads while the device is opened and closed again and again: every call
// gets a result of its own kind and nothing is corrupted (run under ThreadSanitizer too).
TEST(Slot, CallsFromSeveralThreadsWhileDevicesComeAndGo) {
    Units units({0x4014});
    // Handle shared with the callers. They may load null, a live handle or one that has just been
    // closed, which is why three results are accepted below.
    std::atomic<TLX27N_HANDLE> current{nullptr};
    std::atomic<bool> done{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) {
        callers.emplace_back([&] {
            while (!done) {
                uint8_t data[30] = {};
                const int32_t r = tlx27nDeviceControl(current.load(), 99, data);
                if (r != TLX27N_OK && r != TLX27N_ERR_BAD_HANDLE && r != TLX27N_ERR_TIMEOUT) {
                    ++unexpected;
                }
            }
        });
    }
    callers.emplace_back([&] {
        while (!done) {
            // The unit stays attached throughout, so the answer must be 1 whether or not a device
            // is open at that moment.
            if (tlx27nIsPresent() != 1) {
                ++unexpected;
            }
        }
    });
    std::thread rival([&] {
        for (int i = 0; i < 10; ++i) {
            TLX27N_HANDLE h = tlx27nInitialize(nullptr, kMessage, 1, nullptr);
            // The result is ignored because the main loop may have replaced this device already,
            // which makes the handle a bad one.
            tlx27nDestroy(h);
        }
    });
    for (int i = 0; i < 20; ++i) {
        TLX27N_HANDLE h = tlx27nInitialize(nullptr, kMessage, 1, nullptr);
        current = h;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Cleared before the destroy, but a caller that loaded the handle earlier may still use it
        // during or after the close; that overlap is what the test is after.
        current = nullptr;
        tlx27nDestroy(h); // may already have been replaced by the rival's device
    }
    rival.join();
    // Set only after the rival has been joined, so the callers keep running through all the opens
    // and closes.
    done = true;
    for (auto& t : callers) {
        t.join();
    }
    EXPECT_EQ(unexpected, 0);
    // Whatever the interleaving, at most one device is left, and it can be closed.
    TLX27N_HANDLE last = tlx27nInitialize(nullptr, kMessage, 1, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(tlx27nDestroy(last), TLX27N_OK);
}

} // namespace
