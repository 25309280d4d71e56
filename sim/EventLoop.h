// SPDX-License-Identifier: MIT
// A small ppoll(2) loop: file descriptors with handlers, one-shot timers and tasks posted from
// other threads. Timers are steady-clock deadlines kept to the nanosecond (the wait is not
// rounded to whole milliseconds). Everything but Post() and Stop() is for the loop's own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <time.h>
#include <vector>

namespace tlx27n::sim {

class EventLoop {
public:
    using Clock = std::chrono::steady_clock;

    EventLoop(); // throws std::system_error when its wake-up descriptor cannot be made
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Runs until Stop(). `afterRound` is called after every round that did work: a
    // descriptor handler, a timer or a task that was not posted as quiet.
    void Run(const std::function<void()>& afterRound);
    void Stop();
    // A quiet task only looks (a snapshot): its round does not count as work.
    void Post(std::function<void()> task, bool quiet = false);
    bool InLoopThread() const { return std::this_thread::get_id() == thread_.load(); }

    uint64_t After(Clock::duration delay, std::function<void()> task);
    // Runs `task` once `due` has come (at once in the next round when it has passed).
    uint64_t At(Clock::time_point due, std::function<void()> task);
    void Cancel(uint64_t timer);
    // `handler` gets the poll revents whenever the descriptor is readable, hung up or failed.
    void Watch(int fd, std::function<void(short)> handler);
    void Unwatch(int fd);
    // A disabled descriptor stays watched but is not polled.
    void Enable(int fd, bool enabled);

private:
    struct Watcher {
        std::function<void(short)> handler;
        bool enabled = true;
    };
    std::optional<timespec> PollTimeout() const; // nothing: no timer, wait for a descriptor
    bool RunPosted();
    bool RunDueTimers();

    int wakeFd_ = -1;
    std::atomic<std::thread::id> thread_{};
    std::mutex mutex_;                                           // guards posted_ and stop_
    std::vector<std::pair<std::function<void()>, bool>> posted_; // task, quiet
    bool stop_ = false;
    std::map<int, Watcher> watchers_;
    std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> timers_;
    std::map<uint64_t, Clock::time_point> timerDue_;
    uint64_t nextTimer_ = 1;
};

} // namespace tlx27n::sim
