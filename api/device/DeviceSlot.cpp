// SPDX-License-Identifier: MIT
#include "device/DeviceSlot.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace tlx27n {
namespace {

std::mutex g_lifecycle;     // serialises opening and closing
uintptr_t g_lastHandle = 0; // the last handle given out (under g_lifecycle)

// The open device and its handle, always changed together.
struct Slot {
    std::shared_ptr<CZefDevice> device;
    TLX27N_HANDLE handle = nullptr;
};
std::mutex g_slotMutex; // guards g_slot
Slot g_slot;

Slot Exchange(Slot slot) {
    std::lock_guard lock(g_slotMutex);
    std::swap(g_slot, slot);
    return slot;
}

// A value never handed out before (null is failure, so it is skipped).
TLX27N_HANDLE NextHandle() {
    // Unsigned wrap-around: after the largest value the first increment gives 0 and the second
    // gives 1.
    if (++g_lastHandle == 0) {
        ++g_lastHandle;
    }
    return reinterpret_cast<TLX27N_HANDLE>(g_lastHandle);
}

} // namespace

TLX27N_HANDLE OpenDevice(tlx27n_window* window, uint32_t message, int32_t type, char* version) {
    std::lock_guard lifecycle(g_lifecycle);
    Slot slot;
    try {
        slot.device = std::make_shared<CZefDevice>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    slot.handle = NextHandle();
    const TLX27N_HANDLE handle = slot.handle;
    const std::shared_ptr<CZefDevice> device = slot.device;
    // The earlier device is torn down before the new one starts, and outside g_slotMutex, since
    // TearDown blocks until its reader thread has ended.
    if (const Slot earlier = Exchange(std::move(slot)); earlier.device) {
        earlier.device->TearDown();
    }
    bool started = false;
    try {
        started = device->StartUp(window, message, type, version);
    } catch (const std::bad_alloc&) {
        started = false;
    }
    if (started) {
        return handle;
    }
    device->TearDown();
    Exchange(Slot{});
    return nullptr;
}

bool CloseDevice(const void* handle) {
    std::lock_guard lifecycle(g_lifecycle);
    Slot slot;
    {
        std::lock_guard lock(g_slotMutex);
        // An empty slot holds a null handle, so without the null test a null argument would match
        // it and TearDown would run on no device.
        if (handle == nullptr || handle != g_slot.handle) {
            return false;
        }
        std::swap(slot, g_slot);
    }
    slot.device->TearDown();
    return true;
}

std::shared_ptr<CZefDevice> FindDevice(const void* handle) {
    std::lock_guard lock(g_slotMutex);
    if (handle == nullptr || handle != g_slot.handle) {
        return nullptr;
    }
    return g_slot.device;
}

} // namespace tlx27n
