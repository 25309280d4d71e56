// SPDX-License-Identifier: MIT
// A software TLX-27N that presents itself below a root directory exactly as a real unit is
// found: sys/class/hidraw/hidraw<N>/device/{uevent,report_descriptor} and a SOCK_SEQPACKET
// node dev/hidraw<N>. Every connect to the node is one handle; the unit serves all of them on
// one thread of its own. All members are thread-safe and take effect before they return.
#pragma once

#include "sim/SimTypes.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace tlx27n::sim {

class SimUnit {
public:
    // Creates the root's folders when needed and plugs the unit in unless options.plugged is
    // false. Throws std::runtime_error when the node cannot be made (path too long, in use).
    explicit SimUnit(std::filesystem::path root, SimOptions options = {});
    ~SimUnit(); // unplugs and removes every entry it made
    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    // Presence. Plug() comes back with the current product; Restart() goes away at once and
    // comes back after `delay` as `productId`. Either cancels a restart in progress.
    void Plug();
    void Unplug();
    void Restart(uint16_t productId, std::chrono::milliseconds delay);
    std::filesystem::path Root() const;
    std::filesystem::path NodePath() const; // dev/hidraw<N> of the current number

    // The user at the unit. Each sends the notifications the unit sends for it.
    void PressMicMuteKey();
    void PressSpeakerMuteKey();
    void PressHookKey();
    void Turn(Orientation orientation);
    void Shake();
    // A volume change; byKeys wraps it in the volume-key events the unit's keys send.
    void SetLevel(Channel channel, int16_t value, bool byKeys = false);
    void SetHostMute(Channel channel, bool muted); // the PC muted the USB audio function
    void SetTouchMute(bool muted);
    void SetSkypeMode(bool on);
    void SetAudioStatus(uint8_t in, uint8_t out);
    void ResetOnUnit(); // the reset done at the unit: restart notice, restart for types 2 and 3

    // Any other change of the state (ranges, odd setting values, version...). The unit then
    // sends the notifications that its state changes call for (status, levels, attenuator).
    void Modify(const std::function<void(UnitState&)>& change);
    // Raw output: a notification of any type, or any message (must not be empty).
    void SendNotification(const Notice& notice);
    void SendRaw(std::vector<uint8_t> message);

    // Faults and timing.
    void AddFault(const Fault& fault);
    void ClearFaults();
    void SetPacing(bool on);
    void SetModeOption(const std::string& key, const std::string& value);

    // Observation.
    UnitState State() const;
    Snapshot Take() const;
    void ClearLogs();
    // Waits until `ready` holds for a snapshot (taken after every event the unit handles).
    bool WaitFor(const std::function<bool(const Snapshot&)>& ready,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tlx27n::sim
