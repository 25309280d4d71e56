// SPDX-License-Identifier: MIT
#include "sim/SimUnit.h"

#include "sim/UnitCore.h"

#include <condition_variable>
#include <future>
#include <thread>

namespace tlx27n::sim {

// Owns the unit's thread. Every public call runs on that thread and waits for it there, so
// the unit's state has a single owner and needs no lock of its own.
class SimUnit::Impl {
public:
    // The core is built on the caller's thread before thread_ exists, so an exception from its
    // constructor needs no Shutdown.
    Impl(std::filesystem::path root, SimOptions options)
        : core_(std::make_unique<UnitCore>(loop_, std::move(root), std::move(options))),
          thread_([this] { loop_.Run([this] { Bump(); }); }) {
        // When Start throws, ~Impl does not run because construction never finished, and
        // destroying a joinable std::thread would terminate the process.
        try {
            Call([this] { core_->Start(); });
        } catch (...) {
            Shutdown();
            throw;
        }
    }

    ~Impl() { Shutdown(); }

    // The packaged task carries the result or the exception of `f` back to the caller, so a failed
    // plug-in throws from SimUnit::Plug and not on the unit's thread.
    template <class F> auto Call(F&& f, bool quiet = false) -> decltype(f()) {
        // Waiting here on the loop's own thread would deadlock, as the posted task could not run
        // until the current one ends.
        if (loop_.InLoopThread()) {
            return f();
        }
        std::packaged_task<decltype(f())()> task(std::forward<F>(f));
        auto done = task.get_future();
        loop_.Post([&task] { task(); }, quiet);
        return done.get();
    }
    // A call that only looks: it does not wake WaitFor.
    template <class F> auto Look(F&& f) -> decltype(f()) { return Call(std::forward<F>(f), true); }

    // Runs a rule of the unit on its state and sends what the rule makes it send.
    template <class Rule> void Act(Rule&& rule) {
        // The rule and its Carry share one task, so no request is handled between the state change
        // and its notifications. While unplugged, Carry drops the notices but the state change
        // stays.
        Call([&] { core_->Carry(rule(core_->State())); });
    }

    UnitCore& Core() { return *core_; }

    // `ready` runs on the calling thread against a copied snapshot, and at least once even with a
    // zero timeout.
    bool WaitFor(const std::function<bool(const Snapshot&)>& ready,
                 std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            uint64_t seen = 0;
            {
                // Read before the snapshot is taken: if seen is 7 and an event raises generation_
                // to 8 meanwhile, the wait below returns at once. The other order could miss that
                // event.
                std::lock_guard lock(mutex_);
                seen = generation_;
            }
            // A waking call here would bump generation_ itself and turn this loop into a busy one.
            if (ready(Look([this] { return core_->MakeSnapshot(); }))) {
                return true;
            }
            std::unique_lock lock(mutex_);
            if (!changed_.wait_until(lock, deadline, [&] { return generation_ != seen; })) {
                return false;
            }
        }
    }

private:
    void Bump() {
        {
            // Changing the counter under the mutex keeps a waiter from missing it between testing
            // its condition and going to sleep.
            std::lock_guard lock(mutex_);
            ++generation_;
        }
        changed_.notify_all();
    }

    void Shutdown() {
        if (thread_.joinable()) {
            loop_.Stop();
            thread_.join();
        }
        // Only once the loop has ended: a timer of the unit still pending would otherwise run
        // on the destroyed unit.
        core_.reset();
    }

    // Declared before core_ so that it is destroyed after it: the core keeps a reference to the
    // loop and still unwatches descriptors in its destructor.
    EventLoop loop_;
    std::unique_ptr<UnitCore> core_;
    std::mutex mutex_; // guards generation_
    std::condition_variable changed_;
    uint64_t generation_ = 0;
    // Declared last, so the mutex, condition and counter that Bump uses exist before the thread
    // starts.
    std::thread thread_;
};

SimUnit::SimUnit(std::filesystem::path root, SimOptions options)
    : impl_(std::make_unique<Impl>(std::move(root), std::move(options))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SimUnit::~SimUnit() = default;

// Does nothing when already plugged in. Only this direct path throws on failure; a timed restart
// leaves the reason in Snapshot::lastError.
void SimUnit::Plug() {
    impl_->Call([this] { impl_->Core().Plug(); });
}

void SimUnit::Unplug() {
    impl_->Call([this] { impl_->Core().Unplug(); });
}

// Returns once the unit is gone, not once it is back; the return runs on a timer, which a later
// Plug, Unplug or Restart makes void by advancing the epoch.
void SimUnit::Restart(uint16_t productId, std::chrono::milliseconds delay) {
    impl_->Call([&] { impl_->Core().RestartAs(productId, delay); });
}

std::filesystem::path SimUnit::Root() const {
    return impl_->Look([this] { return impl_->Core().Root(); });
}

std::filesystem::path SimUnit::NodePath() const {
    return impl_->Look(
        [this] { return NodePathOf(impl_->Core().Root(), impl_->Core().HidrawNumber()); });
}

void SimUnit::PressMicMuteKey() {
    impl_->Act(model::PressMicMuteKey);
}
void SimUnit::PressSpeakerMuteKey() {
    impl_->Act(model::PressSpeakerMuteKey);
}
void SimUnit::PressHookKey() {
    impl_->Act(model::PressHookKey);
}
void SimUnit::Shake() {
    impl_->Act(model::Shake);
}
void SimUnit::ResetOnUnit() {
    impl_->Act(model::ResetOnUnit);
}

void SimUnit::Turn(Orientation orientation) {
    impl_->Act([&](UnitState& s) { return model::Turn(s, orientation); });
}

void SimUnit::SetLevel(Channel channel, int16_t value, bool byKeys) {
    impl_->Act([&](UnitState& s) { return model::SetLevel(s, channel, value, byKeys); });
}

void SimUnit::SetHostMute(Channel channel, bool muted) {
    impl_->Act([&](UnitState& s) { return model::SetHostMute(s, channel, muted); });
}

void SimUnit::SetTouchMute(bool muted) {
    impl_->Act([&](UnitState& s) { return model::SetTouchMute(s, muted); });
}

void SimUnit::SetSkypeMode(bool on) {
    impl_->Act([&](UnitState& s) { return model::SetSkypeMode(s, on); });
}

void SimUnit::SetAudioStatus(uint8_t in, uint8_t out) {
    impl_->Act([&](UnitState& s) { return model::SetAudioStatus(s, in, out); });
}

void SimUnit::Modify(const std::function<void(UnitState&)>& change) {
    impl_->Act([&](UnitState& s) { return model::Modify(s, change); });
}

void SimUnit::SendNotification(const Notice& notice) {
    // Leaves the state alone and asks for no restart.
    impl_->Act([&](UnitState&) { return model::Effects{{notice}, std::nullopt}; });
}

// Bypasses the layout's framing, so the message must already start with the report ID if the
// descriptor declares one.
void SimUnit::SendRaw(std::vector<uint8_t> message) {
    impl_->Call([&] { impl_->Core().SendRaw(std::move(message)); });
}

void SimUnit::AddFault(const Fault& fault) {
    impl_->Call([&] { impl_->Core().Faults().Add(fault); });
}

void SimUnit::ClearFaults() {
    impl_->Call([this] { impl_->Core().Faults().Clear(); });
}

void SimUnit::SetPacing(bool on) {
    // Reports already queued still leave one per frame after pacing is turned off.
    impl_->Call([&] { impl_->Core().SetPacing(on); });
}

void SimUnit::SetModeOption(const std::string& key, const std::string& value) {
    impl_->Call([&] { impl_->Core().SetModeOption(key, value); });
}

UnitState SimUnit::State() const {
    // The lambda's deduced return type drops any reference, so the state is copied on the unit's
    // thread.
    return impl_->Look([this] { return impl_->Core().State(); });
}

Snapshot SimUnit::Take() const {
    return impl_->Look([this] { return impl_->Core().MakeSnapshot(); });
}

void SimUnit::ClearLogs() {
    impl_->Call([this] { impl_->Core().ClearLogs(); });
}

bool SimUnit::WaitFor(const std::function<bool(const Snapshot&)>& ready,
                      std::chrono::milliseconds timeout) const {
    return impl_->WaitFor(ready, timeout);
}

} // namespace tlx27n::sim
