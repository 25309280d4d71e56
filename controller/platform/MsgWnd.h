// SPDX-License-Identifier: MIT
#pragma once
// MsgWnd: a receiver of window messages. Every window of the controller that others talk to
// (the main frame, the control window, dialogs, panels, the slider) derives from it beside its
// Qt widget class.
//
// - Post() queues a message and returns at once; it may be called from any thread. Messages
//   posted to one window are handled on the thread that created it (the user-interface thread),
//   in the order they were posted.
// - Send() runs the handler at once and returns its result. From another thread it waits until
//   the user-interface thread has run the handler.
// - A handler takes (wParam, lParam) and returns a result; a message without a handler is
//   dropped with a warning in the log (tlx27n.messages) and its result is 0. WM_COMMAND is
//   dispatched by the command id in its low word; a command that IsCommandEnabled() refuses
//   when it arrives is dropped, since a menu's enabling is worked out as it opens and may no
//   longer hold when the item is chosen.
// - SetTimer/KillTimer: per-window timers keyed by the window's fixed timer ids; each expiry
//   calls OnTimer(id) until the timer is killed. Setting a running id restarts it.
// - MsgSpy sees every message posted or sent to any window, in order, and every message that
//   found no handler (for tests).

#include "platform/Types.h"

#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class MsgPort;

class MsgWnd {
public:
    MsgWnd();
    virtual ~MsgWnd();
    MsgWnd(const MsgWnd&) = delete;
    MsgWnd& operator=(const MsgWnd&) = delete;

    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Timers run on the window's thread and are set and killed there.
    void SetTimer(UINT id, std::chrono::milliseconds period);
    bool KillTimer(UINT id); // false when the timer was not running
    std::optional<std::chrono::milliseconds> TimerPeriod(UINT id) const;

protected:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

    void OnMessage(UINT message, Handler handler);
    void OnCommand(UINT commandId, std::function<void()> handler);

    template <class Window>
    void OnMessage(UINT message, LRESULT (Window::*handler)(WPARAM, LPARAM)) {
        Window* self = static_cast<Window*>(this);
        OnMessage(message, [self, handler](WPARAM w, LPARAM l) { return (self->*handler)(w, l); });
    }

    virtual void OnTimer(UINT id);
    // Whether the command may run now; every command may unless the window says otherwise.
    virtual bool IsCommandEnabled(UINT commandId) const;

private:
    friend class MsgPort;
    struct Timer {
        int qtId;
        std::chrono::milliseconds period;
    };

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool sent);
    // The window's class, for the log.
    QString WindowName() const;
    void TimerExpired(int qtId);

    std::unique_ptr<MsgPort> m_port;
    std::unordered_map<UINT, Handler> m_handlers;
    std::unordered_map<UINT, std::function<void()>> m_commands;
    std::map<UINT, Timer> m_timers;
};

// One message as a window received it.
struct MsgRecord {
    const MsgWnd* to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool sent; // Send() rather than Post()

    bool operator==(const MsgRecord&) const = default;
};

// While a MsgSpy exists it records every Post() and Send() of every window, at the moment
// of the call, from any thread; a posted message is queued by the time its record shows. Messages
// to a window it holds are recorded and not delivered (Send gives 0), so that a test can watch what
// reaches a window without running it. One spy at a time; destroy it only after the threads that
// post have ended.
class MsgSpy {
public:
    MsgSpy();
    ~MsgSpy();
    MsgSpy(const MsgSpy&) = delete;
    MsgSpy& operator=(const MsgSpy&) = delete;

    std::vector<MsgRecord> Records() const;
    std::vector<MsgRecord> To(const MsgWnd& window) const;
    void Clear();
    void Hold(const MsgWnd& window);

    // The messages that reached a window without a handler for them, in order; Clear() leaves
    // them, so a fixture can check at its end that nothing was dropped. A test that knowingly
    // sends a message nothing handles yet says so with AllowUnhandled.
    std::vector<MsgRecord> Unhandled() const;
    void AllowUnhandled(UINT message);
    // Forgets the unhandled messages seen so far (a test about what a window drops).
    void ClearUnhandled();

private:
    friend class MsgWnd;
    void RecordUnhandled(const MsgRecord& record);
    // Records a message; false when it is held back. A post's `queue` runs here unless the
    // message is held, before the record can be seen.
    bool Record(const MsgRecord& record, const std::function<void()>& queue = {});

    mutable std::mutex m_mutex;
    std::vector<MsgRecord> m_records;
    std::vector<const MsgWnd*> m_held;
    std::vector<MsgRecord> m_unhandled;
    std::vector<UINT> m_allowed;
};
