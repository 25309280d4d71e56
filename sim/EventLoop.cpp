// SPDX-License-Identifier: MIT
#include "sim/EventLoop.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace tlx27n::sim {

EventLoop::EventLoop() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

EventLoop::~EventLoop() {
    close(wakeFd_);
}

void EventLoop::Post(std::function<void()> task, bool quiet) {
    {
        // Queued before the wake-up is written: in the other order the loop could wake, find
        // nothing and sleep again with the task left behind.
        std::lock_guard lock(mutex_);
        posted_.emplace_back(std::move(task), quiet);
    }
    const uint64_t one = 1;
    // The counter cannot overflow in practice; a failed write only means a wake-up is queued.
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

void EventLoop::Stop() {
    // Going through the queue also wakes a sleeping loop; the flag is read at the top of the next
    // round, so the current one still finishes.
    Post([this] {
        std::lock_guard lock(mutex_);
        stop_ = true;
    });
}

uint64_t EventLoop::After(Clock::duration delay, std::function<void()> task) {
    return At(Clock::now() + delay, std::move(task));
}

uint64_t EventLoop::At(Clock::time_point due, std::function<void()> task) {
    const uint64_t id = nextTimer_++;
    // The id breaks ties, so timers with equal deadlines keep separate entries and run in creation
    // order.
    timers_.emplace(std::pair{due, id}, std::move(task));
    timerDue_.emplace(id, due);
    return id;
}

void EventLoop::Cancel(uint64_t timer) {
    const auto it = timerDue_.find(timer);
    if (it != timerDue_.end()) {
        timers_.erase(std::pair{it->second, timer});
        timerDue_.erase(it);
    }
}

void EventLoop::Watch(int fd, std::function<void(short)> handler) {
    watchers_[fd] = Watcher{std::move(handler), true};
}

void EventLoop::Unwatch(int fd) {
    watchers_.erase(fd);
}

void EventLoop::Enable(int fd, bool enabled) {
    const auto it = watchers_.find(fd);
    if (it != watchers_.end()) {
        it->second.enabled = enabled;
    }
}

std::optional<timespec> EventLoop::PollTimeout() const {
    if (timers_.empty()) {
        return std::nullopt;
    }
    using std::chrono::nanoseconds;
    using std::chrono::seconds;
    // An overdue timer gives a zero wait; one due in 90 s waits 60 s, then an idle round computes
    // the rest.
    const auto left = std::clamp<Clock::duration>(timers_.begin()->first.first - Clock::now(),
                                                  Clock::duration::zero(), seconds(60));
    const auto whole = std::chrono::duration_cast<seconds>(left);
    return timespec{
        static_cast<time_t>(whole.count()),
        static_cast<long>(std::chrono::duration_cast<nanoseconds>(left - whole).count())};
}

bool EventLoop::RunPosted() {
    uint64_t count = 0;
    // The counter is cleared before the queue is taken, so a task posted after the swap leaves the
    // descriptor readable for the next round.
    [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
    decltype(posted_) tasks;
    {
        std::lock_guard lock(mutex_);
        // Tasks run without the lock, since they may call Post() or, as in Stop(), lock the mutex
        // themselves.
        tasks.swap(posted_);
    }
    bool worked = false;
    for (auto& [task, quiet] : tasks) {
        task();
        worked = worked || !quiet;
    }
    return worked;
}

bool EventLoop::RunDueTimers() {
    const auto now = Clock::now();
    bool worked = false;
    while (!timers_.empty() && timers_.begin()->first.first <= now) {
        // Taken out of both maps before it runs, so cancelling its own id does nothing and it may
        // add timers.
        auto node = timers_.extract(timers_.begin());
        timerDue_.erase(node.key().second);
        node.mapped()();
        worked = true;
    }
    return worked;
}

void EventLoop::Run(const std::function<void()>& afterRound) {
    thread_ = std::this_thread::get_id();
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                break;
            }
        }
        fds.clear();
        fds.push_back({wakeFd_, POLLIN, 0});
        for (const auto& [fd, watcher] : watchers_) {
            if (watcher.enabled) {
                fds.push_back({fd, POLLIN, 0});
            }
        }
        const auto timeout = PollTimeout();
        const int ready = ppoll(fds.data(), fds.size(), timeout ? &*timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "ppoll");
        }
        bool worked = false;
        if (ready > 0) {
            if (fds[0].revents != 0) {
                worked = RunPosted();
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                // A handler may have removed this or another watcher meanwhile.
                const auto it = watchers_.find(fds[i].fd);
                if (fds[i].revents != 0 && it != watchers_.end() && it->second.enabled) {
                    // A copy, because the handler may unwatch its own descriptor and so destroy
                    // the stored function while it runs.
                    auto handler = it->second.handler;
                    handler(fds[i].revents);
                    worked = true;
                }
            }
        }
        worked = RunDueTimers() || worked;
        if (worked) {
            afterRound();
        }
    }
    thread_ = std::thread::id{};
}

} // namespace tlx27n::sim
