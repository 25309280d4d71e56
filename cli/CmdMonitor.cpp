// SPDX-License-Identifier: MIT
// `monitor`: every notification of the unit as it arrives, until Ctrl-C or link loss. With
// --follow a lost link is not the end: the unit is looked for again with tlx27nIsPresent once
// per poll interval (asleep in between, awake at once for Ctrl-C) and reopened when it is back,
// after an unplug as after a restart in another USB mode.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Notify.h"
#include "Signals.h"
#include "Words.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <poll.h>

namespace tlx27nctl {
namespace {

using Clock = std::chrono::system_clock;

// How often a followed unit that is gone is looked for.
constexpr int kFollowPollMs = 1000;

// "2026-12-18 12:30:01.123" (text) or "2026-12-18T12:30:01.123+01:00" (JSON), local time.
std::string Timestamp(Clock::time_point t, bool iso) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(ms.count() / 1000);
    std::tm tm{};
    ::localtime_r(&seconds, &tm);
    char date[40];
    std::strftime(date, sizeof date, iso ? "%Y-%m-%dT%H:%M:%S" : "%Y-%m-%d %H:%M:%S", &tm);
    char out[64];
    std::snprintf(out, sizeof out, "%s.%03d", date, static_cast<int>(ms.count() % 1000));
    std::string text = out;
    if (iso) {
        char zone[8];
        std::strftime(zone, sizeof zone, "%z", &tm); // +0100 -> +01:00
        text += std::string(zone, 3) + ":" + std::string(zone + 3);
    }
    return text;
}

// One event: a timestamped line of text, or a JSON line with its time and members.
void Report(Output& out, const char* event, Clock::time_point time, const std::string& text,
            const std::function<void(JsonWriter&)>& members) {
    if (!out.Json()) {
        std::cout << Timestamp(time, false) << "  " << text << std::endl;
        return;
    }
    out.Event(event, [&](JsonWriter& json) {
        json.Member("time", Timestamp(time, true));
        members(json);
    });
}

void PrintNotification(Output& out, const Notification& n) {
    const DecodedNotification d = DecodeNotification(n.type, n.value);
    Report(out, "notification", n.time, d.text, [&](JsonWriter& json) {
        json.Member("type", n.type)
            .Member("value", n.value)
            .Member("kind", d.kind)
            .Member("text", d.text);
        WriteFields(json, d.fields);
    });
}

void PrintConnected(Output& out, const Unit& unit) {
    const std::string version = unit.Version().empty() ? "unknown" : unit.Version();
    Report(out, "connected", Clock::now(),
           "connected: TLX-27N, " + DeviceTypeName(unit.Type()) + ", firmware " + version,
           [&](JsonWriter& json) { WriteUnitMembers(json, unit.Type(), unit.Version()); });
}

// Looks for the unit and opens it. That it is gone is no news; that it is there but cannot be
// opened is said once for each problem that lasts two looks (right after the unit appears, its
// node may not be usable yet).
class Looker {
public:
    std::unique_ptr<Unit> Look(Output& out, NotificationQueue& queue) {
        OpenStatus status = OpenStatus::Open;
        std::string message;
        auto unit = Unit::Open(&queue, status, message);
        if (unit || status == OpenStatus::NoUnit) {
            last_.clear();
            reported_.clear();
            return unit;
        }
        if (message == last_ && message != reported_) {
            reported_ = message;
            Report(out, "unavailable", Clock::now(), "unavailable: " + message,
                   [&](JsonWriter& json) {
                       WriteErrorMember(json, ExitOfOpen(status), message, std::nullopt);
                   });
        }
        last_ = message;
        return nullptr;
    }

private:
    std::string last_, reported_;
};

bool Poll(pollfd* fds, nfds_t n, int timeoutMs) {
    return ::poll(fds, n, timeoutMs) >= 0 || errno == EINTR;
}

int PollFailed(Output& out) {
    return out.Fail(kExitFailed, std::string("poll failed: ") + std::strerror(errno));
}

} // namespace

int RunMonitor(const Invocation& inv, Output& out) {
    const bool follow = inv.options.follow;
    InterruptScope interrupts;
    NotificationQueue queue; // outlives every unit opened with it
    Looker looker;
    std::unique_ptr<Unit> unit;
    int exit = kExitOk;
    if (follow) {
        unit = looker.Look(out, queue);
    } else if (!(unit = OpenUnitOrReport(&queue, out, exit))) {
        return exit;
    }
    Note(unit ? "Monitoring the TLX-27N (" + DeviceTypeName(unit->Type()) + ", firmware " +
                    (unit->Version().empty() ? std::string("unknown") : unit->Version()) +
                    "); Ctrl-C ends."
              : std::string("Waiting for a TLX-27N; Ctrl-C ends."));
    if (unit) {
        PrintConnected(out, *unit);
    }
    pollfd fds[2] = {{interrupts.Fd(), POLLIN, 0}, {queue.WakeFd(), POLLIN, 0}};
    while (!interrupts.Interrupted() && std::cout) {
        if (!unit) {
            if (!Poll(fds, 1, kFollowPollMs)) {
                return PollFailed(out);
            }
            if (!interrupts.Interrupted() && (unit = looker.Look(out, queue))) {
                PrintConnected(out, *unit);
            }
            continue;
        }
        if (!Poll(fds, 2, -1)) {
            return PollFailed(out);
        }
        while (const auto n = queue.Pop()) {
            PrintNotification(out, *n);
            if (n->type != TLX27N_NOTIFY_LINK_LOST) {
                continue;
            }
            if (!follow) {
                return out.Fail(kExitLinkLost,
                                "the link to the unit was lost (unplugged or restarted)");
            }
            unit.reset(); // its reader has ended: nothing more comes from it
        }
    }
    return std::cout ? kExitOk : kExitFailed;
}

} // namespace tlx27nctl
