// `monitor`: every notification of the unit as it arrives, until Ctrl-C or link loss.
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

// "2026-12-18 12:30:01.123" (text) or "2026-12-18T12:30:01.123+01:00" (JSON), local time.
std::string Timestamp(std::chrono::system_clock::time_point t, bool iso) {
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

void PrintNotification(const Notification& n, bool json) {
    const DecodedNotification d = DecodeNotification(n.type, n.value);
    if (!json) {
        std::cout << Timestamp(n.time, false) << "  " << d.text << std::endl;
        return;
    }
    JsonWriter j;
    j.BeginObject()
        .Member("time", Timestamp(n.time, true))
        .Member("type", n.type)
        .Member("value", n.value)
        .Member("kind", d.kind)
        .Member("text", d.text);
    WriteFields(j, d.fields);
    j.EndObject();
    PrintJson(j);
}

} // namespace

int RunMonitor(const Invocation& inv) {
    InterruptScope interrupts;
    NotificationQueue queue;
    Exit exit = kExitOk;
    auto unit = OpenUnitOrReport(&queue, exit);
    if (!unit) {
        return exit;
    }
    Note("Monitoring the TLX-27N (" + DeviceTypeName(unit->Type()) + ", firmware " +
         (unit->Version().empty() ? std::string("unknown") : unit->Version()) + "); Ctrl-C ends.");
    pollfd fds[2] = {{queue.WakeFd(), POLLIN, 0}, {interrupts.Fd(), POLLIN, 0}};
    while (!interrupts.Interrupted()) {
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            Error(std::string("poll failed: ") + std::strerror(errno));
            return kExitFailed;
        }
        while (const auto n = queue.Pop()) {
            PrintNotification(*n, inv.options.json);
            if (n->type == TLX27N_NOTIFY_LINK_LOST) {
                Error("the link to the unit was lost (unplugged or restarted)");
                return kExitLinkLost;
            }
        }
    }
    return kExitOk;
}

} // namespace tlx27nctl
