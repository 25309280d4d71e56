// SPDX-License-Identifier: MIT
// The unit's transport, on the unit's thread: its hidraw entries and their connections, the
// mode it speaks, faults, pacing and the report logs. SimUnit drives it through the loop.
#pragma once

#include "sim/EventLoop.h"
#include "sim/FaultPlan.h"
#include "sim/HidrawEntry.h"
#include "sim/ReportLayout.h"
#include "sim/UnitMode.h"
#include "sim/UnitModel.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace tlx27n::sim {

class UnitCore final : public ModeHost {
public:
    UnitCore(EventLoop& loop, std::filesystem::path root, SimOptions options);
    ~UnitCore();
    UnitCore(const UnitCore&) = delete;
    UnitCore& operator=(const UnitCore&) = delete;

    void Start(); // makes the extra entries and plugs in when the options say so
    void Plug();  // throws when the entry cannot be made
    void Unplug();
    void RestartAs(uint16_t productId, std::chrono::milliseconds delay);
    void Carry(const model::Effects& effects);
    void SendRaw(std::vector<uint8_t> message);
    FaultPlan& Faults() { return faults_; }
    void SetPacing(bool on);
    void SetModeOption(const std::string& key, const std::string& value);
    Snapshot MakeSnapshot() const;
    void ClearLogs();
    const std::filesystem::path& Root() const { return root_; }
    int HidrawNumber() const { return number_; }

    // ModeHost
    UnitState& State() override { return state_; }
    const SimOptions& Options() const override { return options_; }
    void Reply(const Request& request, std::vector<uint8_t> report,
               std::chrono::milliseconds delay) override;
    void Send(std::vector<uint8_t> report) override;
    void Restart(uint16_t productId, std::chrono::milliseconds delay) override;
    void After(std::chrono::milliseconds delay, std::function<void()> task) override;

private:
    void TryPlug();
    void Accept(int listenFd, bool foreign);
    void Readable(int connection, short events);
    void Handle(int connection, std::vector<uint8_t> message);
    void CloseConnection(int connection);
    void PauseReads(Clock::time_point until);
    void Transmit(std::vector<uint8_t> message, std::chrono::milliseconds delay);
    void Drain();
    void SendNow(const std::vector<uint8_t>& message, Clock::time_point now);
    std::vector<uint8_t> GarbageMessage();

    struct Connection {
        int fd = -1;
        bool foreign = false; // a connection to another device's node: read and dropped
    };

    EventLoop& loop_;
    std::filesystem::path root_;
    SimOptions options_;
    ReportLayout layout_;
    UnitState state_;
    std::unique_ptr<HidrawEntry> entry_;
    std::vector<std::unique_ptr<HidrawEntry>> extras_;
    std::vector<int> unreadableExtras_;
    std::unique_ptr<UnitMode> mode_;
    std::map<int, Connection> connections_;
    int nextConnection_ = 1;
    FaultPlan faults_;
    int number_ = 0;
    bool everPlugged_ = false;
    uint64_t epoch_ = 0; // changes whenever the unit plugs or unplugs; stale timers see it
    std::optional<uint16_t> comingBackAs_;
    std::deque<std::vector<uint8_t>> outQueue_; // pacing: messages waiting for their turn
    uint64_t drainTimer_ = 0;
    Clock::time_point nextSend_{}; // pacing: the start of the next frame free for a report
    bool readsPaused_ = false;
    std::deque<ReceivedReport> received_;
    std::deque<SentReport> sent_;
    std::string lastError_;
    std::minstd_rand random_{0x27};
};

} // namespace tlx27n::sim
