// SPDX-License-Identifier: MIT
#include "Unit.h"

#include "Access.h"
#include "Words.h"

#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace tlx27nctl {

namespace {
// The message id notifications arrive with; any value does, the window is ours alone.
constexpr uint32_t kNotifyMessage = 0x8004;
} // namespace

// Only window_.base is handed out, but Post needs the queue, so the Sink stores `this` beside it.
// The library keeps using that address, so the queue must outlive a unit opened with it.
NotificationQueue::NotificationQueue() : window_{{&NotificationQueue::Post}, this} {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

NotificationQueue::~NotificationQueue() {
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

void NotificationQueue::Post(tlx27n_window* self, uint32_t message, uintptr_t wparam,
                             intptr_t lparam) {
    // The cast back is valid because base is the first member of Sink.
    auto* window = reinterpret_cast<Sink*>(self);
    if (message != kNotifyMessage) {
        return;
    }
    NotificationQueue& q = *window->queue;
    {
        // The entry is queued before the descriptor is signalled, so a reader that wakes finds it.
        // The lock is released first because the write needs no protection.
        std::lock_guard lock(q.mutex_);
        q.queue_.push_back({std::chrono::system_clock::now(), static_cast<uint32_t>(wparam),
                            static_cast<uint32_t>(lparam)});
    }
    const uint64_t one = 1;
    // Non-blocking: a full counter still leaves the descriptor readable.
    [[maybe_unused]] const auto written = ::write(q.wakeFd_, &one, sizeof one);
}

// The wake counter is reset only when the queue is found empty, under the same lock as the push,
// so no wake-up is lost. Callers should pop until nullopt: with two notifications waiting, the
// third call clears the descriptor.
std::optional<Notification> NotificationQueue::Pop() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) {
        uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(wakeFd_, &count, sizeof count);
        return std::nullopt;
    }
    Notification n = queue_.front();
    queue_.pop_front();
    return n;
}

std::string VersionText(const uint8_t* bytes) {
    std::string text;
    // Five characters fill the field without a terminator, so the count has to bound the loop as
    // well as the zero.
    for (int i = 0; i < 5 && bytes[i] != 0; ++i) {
        text += static_cast<char>(bytes[i]);
    }
    return text;
}

// Presence is checked first, then the handle is opened, then the version is settled. A failed
// version read does not fail the call: the unit is returned with an empty Version() and the code
// in VersionResult().
std::unique_ptr<Unit> Unit::Open(NotificationQueue* queue, OpenStatus& status,
                                 std::string& message) {
    const int32_t type = tlx27nIsPresent();
    if (type == TLX27N_TYPE_NONE) {
        // A node the user may not access also looks like an absent unit, so this is ruled out
        // before reporting NoUnit.
        if (const auto problem = FindInaccessibleNode(HidRoot())) {
            status = OpenStatus::Permission;
            message = PermissionAdvice(*problem);
        } else {
            status = OpenStatus::NoUnit;
            message = "no TLX-27N is connected";
            if (HidRoot() != "/") {
                message += " (looked below $TLX27N_HID_ROOT=" + HidRoot().string() + ")";
            }
        }
        return nullptr;
    }
    char version[16] = {};
    TLX27N_HANDLE handle =
        tlx27nInitialize(queue ? queue->Window() : nullptr, kNotifyMessage, type, version);
    if (!handle) {
        status = OpenStatus::OpenFailed;
        message = "a TLX-27N (" + DeviceTypeName(type) +
                  ") is connected but could not be opened: it did not identify itself in time "
                  "as a TLX-27N (no answer, or another model), or it went away meanwhile";
        return nullptr;
    }
    std::string text = VersionText(reinterpret_cast<const uint8_t*>(version));
    int32_t versionResult = TLX27N_OK;
    // In this state the version comes from a separate control call, and its result replaces the
    // text filled in by tlx27nInitialize.
    if (type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        uint8_t fw[16] = {};
        versionResult = tlx27nDeviceControl(handle, TLX27N_CTL_FIRMWARE_VERSION, fw);
        text = versionResult == TLX27N_OK ? VersionText(fw) : "";
    }
    status = OpenStatus::Open;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Unit>(new Unit(handle, type, text, versionResult));
}

Unit::~Unit() {
    tlx27nDestroy(handle_);
}

int32_t Unit::Control(int32_t code, void* arg) {
    return tlx27nDeviceControl(handle_, code, arg);
}

// The type is tested before the deadline, so `accept` runs at least once even with a zero timeout.
// The sleep is not shortened: with a timeout of 500 ms and an interval of 200 ms the checks fall
// at about 0, 200, 400 and 600 ms. A return value may therefore be a type that `accept` refused,
// and callers must check it.
int32_t WaitForUnit(const std::function<bool(int32_t)>& accept, std::chrono::milliseconds timeout,
                    std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const int32_t type = tlx27nIsPresent();
        if (accept(type) || std::chrono::steady_clock::now() >= deadline) {
            return type;
        }
        std::this_thread::sleep_for(interval);
    }
}

} // namespace tlx27nctl
