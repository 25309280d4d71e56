#include "device/DeviceSlot.h"

#include <mutex>
#include <new>

namespace tlx27n {
namespace {

std::mutex g_lifecycle; // serialises opening and closing
std::mutex g_slotMutex; // guards g_openDevice
std::shared_ptr<CZefDevice> g_openDevice;

std::shared_ptr<CZefDevice> Exchange(std::shared_ptr<CZefDevice> device) {
    std::lock_guard lock(g_slotMutex);
    g_openDevice.swap(device);
    return device;
}

} // namespace

CZefDevice* OpenDevice(tlx27n_window* window, uint32_t message, int32_t type, char* version) {
    std::lock_guard lifecycle(g_lifecycle);
    std::shared_ptr<CZefDevice> device;
    try {
        device = std::make_shared<CZefDevice>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (const auto earlier = Exchange(device)) {
        earlier->TearDown();
    }
    bool started = false;
    try {
        started = device->StartUp(window, message, type, version);
    } catch (const std::bad_alloc&) {
        started = false;
    }
    if (started) {
        return device.get();
    }
    device->TearDown();
    Exchange(nullptr);
    return nullptr;
}

bool CloseDevice(const void* handle) {
    std::lock_guard lifecycle(g_lifecycle);
    std::shared_ptr<CZefDevice> device;
    {
        std::lock_guard lock(g_slotMutex);
        if (handle == nullptr || handle != g_openDevice.get()) {
            return false;
        }
        device.swap(g_openDevice);
    }
    device->TearDown();
    return true;
}

std::shared_ptr<CZefDevice> FindDevice(const void* handle) {
    std::lock_guard lock(g_slotMutex);
    if (handle == nullptr || handle != g_openDevice.get()) {
        return nullptr;
    }
    return g_openDevice;
}

} // namespace tlx27n
