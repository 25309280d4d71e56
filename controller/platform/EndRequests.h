// SPDX-License-Identifier: MIT
#pragma once
// EndRequests: the requests to end the program that come from outside it — SIGTERM (the
// session ending, a service manager), SIGINT and SIGHUP. While the object exists each of these
// signals runs the callback on the user-interface thread instead of killing the process, so
// that the program closes the device and saves its state as on an ordinary exit. The previous
// handlers are restored when the object goes. One object at a time.

#include <functional>
#include <memory>

class QSocketNotifier;

class EndRequests {
public:
    explicit EndRequests(std::function<void()> onEnd);
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

private:
    std::function<void()> m_onEnd;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
