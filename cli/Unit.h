// SPDX-License-Identifier: MIT
// The open unit, over the four functions of the public C interface. Notifications that the
// library's reader thread posts are queued here and read by the command's thread; a file
// descriptor becomes readable whenever the queue is not empty, so a command can wait for
// notifications and signals together.
#pragma once

#include "tlx27n.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tlx27nctl {

struct Notification {
    std::chrono::system_clock::time_point time;
    uint32_t type = 0;
    uint32_t value = 0;
};

class NotificationQueue {
public:
    NotificationQueue();
    ~NotificationQueue();
    NotificationQueue(const NotificationQueue&) = delete;
    NotificationQueue& operator=(const NotificationQueue&) = delete;

    tlx27n_window* Window() { return &window_.base; }
    int WakeFd() const { return wakeFd_; } // readable while notifications wait
    std::optional<Notification> Pop();

private:
    struct Sink {
        tlx27n_window base;
        NotificationQueue* queue;
    };
    static void Post(tlx27n_window* self, uint32_t message, uintptr_t wparam, intptr_t lparam);

    Sink window_;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::deque<Notification> queue_;
};

// Result of looking for the unit and opening it.
enum class OpenStatus { Open, NoUnit, Permission, OpenFailed };

class Unit {
public:
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // Opens the unit that tlx27nIsPresent finds. `status` tells why it failed (then null); the
    // message says the same for users.
    static std::unique_ptr<Unit> Open(NotificationQueue* queue, OpenStatus& status,
                                      std::string& message);

    int32_t Type() const { return type_; }
    // The 5-character firmware version the unit reported when it was opened (types 1 to 3),
    // or read with the firmware-mode version code (type 4); empty when it could not be read.
    const std::string& Version() const { return version_; }
    // Result of reading the version in the firmware-update state (TLX27N_OK for types 1 to 3).
    int32_t VersionResult() const { return versionResult_; }

    int32_t Control(int32_t code, void* arg);

private:
    Unit(TLX27N_HANDLE handle, int32_t type, std::string version, int32_t versionResult)
        : handle_(handle), type_(type), version_(std::move(version)),
          versionResult_(versionResult) {}

    TLX27N_HANDLE handle_;
    int32_t type_;
    std::string version_;
    int32_t versionResult_;
};

// The 5 version characters of a reply buffer (stops at the first 0).
std::string VersionText(const uint8_t* bytes);

// Polls tlx27nIsPresent every `interval` until `accept` takes the type or `timeout` passes;
// returns the type last seen.
int32_t WaitForUnit(const std::function<bool(int32_t)>& accept, std::chrono::milliseconds timeout,
                    std::chrono::milliseconds interval = std::chrono::milliseconds(200));

} // namespace tlx27nctl
