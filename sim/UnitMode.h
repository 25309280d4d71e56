// SPDX-License-Identifier: MIT
// The seam between the unit's transport (nodes, connections, faults, pacing) and the report
// format it speaks. The unit runs one mode per enumeration: the normal mode for products
// 0x4014 to 0x4016, the firmware-update mode for 0x4017. A restart makes a fresh mode.
#pragma once

#include "sim/SimTypes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tlx27n::sim {

// What a mode tells the transport about one output report, for matching faults.
struct RequestInfo {
    uint8_t kind = 0;               // byte 0 of the report
    std::optional<uint8_t> command; // the command it carries, when it has one
    bool expectsReply = false;      // the mode answers it
    bool hasSequence = false;       // its reply carries a sequence number and a status
    bool identify = false;          // its reply carries the model tag
};

struct Request {
    std::vector<uint8_t> report; // the logical bytes (the vendor-defined output values)
    RequestInfo info;
    std::optional<Fault> fault; // the fault its reply is to suffer; transport faults are
                                // applied by Reply(), format faults by the mode itself
};

// What the transport offers a mode. Only called on the unit's thread.
class ModeHost {
public:
    virtual UnitState& State() = 0;
    virtual const SimOptions& Options() const = 0;
    // Sends the reply to `request` (a logical input report) after `delay`, with the transport
    // faults of the request applied (no reply, late, garbage, short).
    virtual void Reply(const Request& request, std::vector<uint8_t> report,
                       std::chrono::milliseconds delay = {}) = 0;
    // Sends an unsolicited logical input report.
    virtual void Send(std::vector<uint8_t> report) = 0;
    // Goes away at once and comes back after `delay` as `productId`.
    virtual void Restart(uint16_t productId, std::chrono::milliseconds delay) = 0;
    // Runs `task` after `delay` unless the unit goes away first.
    virtual void After(std::chrono::milliseconds delay, std::function<void()> task) = 0;

protected:
    ~ModeHost() = default;
};

class UnitMode {
public:
    virtual ~UnitMode() = default;
    virtual RequestInfo Describe(std::span<const uint8_t> report) const = 0;
    virtual void OnRequest(const Request& request) = 0;
    // A notification of the unit's own state; modes that send none ignore it.
    virtual void Notify(const Notice& notice) = 0;
};

// The normal mode of device types 1 to 3.
std::unique_ptr<UnitMode> MakeNormalMode(ModeHost& host);
// The firmware-update state (product 0x4017), linked in from sim/firmware/.
std::unique_ptr<UnitMode> MakeFirmwareUpdateMode(ModeHost& host);

} // namespace tlx27n::sim
