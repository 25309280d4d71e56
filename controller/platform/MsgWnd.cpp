// SPDX-License-Identifier: MIT
#include "platform/MsgWnd.h"

#include "platform/Log.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

std::atomic<MsgSpy*> g_spy{nullptr};

QEvent::Type MessageEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class MsgEvent final : public QEvent {
public:
    MsgEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(MessageEventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

    const UINT m_message;
    const WPARAM m_wParam;
    const LPARAM m_lParam;
};

} // namespace

// The Qt object behind a window: the queue that posted messages and timer expiries go
// through. It lives on the thread that created the window.
class MsgPort final : public QObject {
public:
    explicit MsgPort(MsgWnd& owner) : m_owner(owner) {}

    bool event(QEvent* e) override {
        if (e->type() == MessageEventType()) {
            const auto* msg = static_cast<const MsgEvent*>(e);
            m_owner.Dispatch(msg->m_message, msg->m_wParam, msg->m_lParam, false);
            return true;
        }
        return QObject::event(e);
    }

protected:
    void timerEvent(QTimerEvent* e) override { m_owner.TimerExpired(e->timerId()); }

private:
    MsgWnd& m_owner;
};

MsgWnd::MsgWnd() : m_port(std::make_unique<MsgPort>(*this)) {}

MsgWnd::~MsgWnd() = default; // the port takes its queued messages and timers with it

void MsgWnd::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto queue = [&] {
        QCoreApplication::postEvent(m_port.get(), new MsgEvent(message, wParam, lParam));
    };
    if (MsgSpy* spy = g_spy.load(std::memory_order_acquire)) {
        spy->Record(MsgRecord{this, message, wParam, lParam, false}, queue);
    } else {
        queue();
    }
}

LRESULT MsgWnd::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    MsgSpy* spy = g_spy.load(std::memory_order_acquire);
    if (spy != nullptr && !spy->Record(MsgRecord{this, message, wParam, lParam, true})) {
        return 0;
    }
    // On the window's own thread the handler runs at once, ahead of messages still queued; a
    // blocking queued call from here would wait for itself forever.
    if (QThread::currentThread() == m_port->thread()) {
        return Dispatch(message, wParam, lParam, true);
    }
    LRESULT result = 0;
    // The lambda refers to this stack frame, which holds because the caller blocks until it has
    // run. The window's thread must be processing events, or the wait does not end.
    QMetaObject::invokeMethod(
        m_port.get(), [&] { result = Dispatch(message, wParam, lParam, true); },
        Qt::BlockingQueuedConnection);
    return result;
}

void MsgWnd::OnMessage(UINT message, Handler handler) {
    // A second registration for the same message replaces the first. The map has no lock and is
    // read on the window's thread, so register there.
    m_handlers[message] = std::move(handler);
}

void MsgWnd::OnCommand(UINT commandId, std::function<void()> handler) {
    m_commands[commandId] = std::move(handler);
}

LRESULT MsgWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool sent) {
    if (message == WM_COMMAND) {
        // Only the low word selects the command: wParam 0x10064 runs command 100. An id without an
        // entry in m_commands falls through to a WM_COMMAND handler, if one is registered.
        if (auto command = m_commands.find(LoWord(wParam)); command != m_commands.end()) {
            if (IsCommandEnabled(command->first)) {
                command->second();
            } else {
                qCInfo(lcMessages).noquote()
                    << WindowName() << "refused command" << command->first << "(not enabled now)";
            }
            return 0;
        }
    }
    if (auto handler = m_handlers.find(message); handler != m_handlers.end()) {
        return handler->second(wParam, lParam);
    }
    const MsgRecord record{this, message, wParam, lParam, sent};
    if (MsgSpy* spy = g_spy.load(std::memory_order_acquire)) {
        spy->RecordUnhandled(record);
    }
    qCWarning(lcMessages).noquote().nospace()
        << WindowName() << " has no handler for " << (sent ? "sent " : "posted ")
        << QString::fromStdString(MessageName(message))
        << (message == WM_COMMAND ? QStringLiteral(" (command %1)").arg(LoWord(wParam)) : QString())
        << ", wParam " << wParam << ", lParam " << lParam << ": dropped";
    return 0;
}

QString MsgWnd::WindowName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter; if it fails, the
    // mangled name is returned instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

void MsgWnd::SetTimer(UINT id, std::chrono::milliseconds period) {
    // Without this, the earlier Qt timer of the id would keep running with no entry left to kill
    // it by.
    KillTimer(id);
    const int qtId = m_port->startTimer(period);
    // startTimer gives 0 on failure; the id then stays absent and TimerPeriod returns nullopt.
    if (qtId != 0) {
        m_timers[id] = Timer{qtId, period};
    }
}

bool MsgWnd::KillTimer(UINT id) {
    const auto timer = m_timers.find(id);
    if (timer == m_timers.end()) {
        return false;
    }
    m_port->killTimer(timer->second.qtId);
    m_timers.erase(timer);
    return true;
}

std::optional<std::chrono::milliseconds> MsgWnd::TimerPeriod(UINT id) const {
    const auto timer = m_timers.find(id);
    if (timer == m_timers.end()) {
        return std::nullopt;
    }
    return timer->second.period;
}

void MsgWnd::OnTimer(UINT) {}

bool MsgWnd::IsCommandEnabled(UINT) const {
    return true;
}

void MsgWnd::TimerExpired(int qtId) {
    for (const auto& [id, timer] : m_timers) {
        if (timer.qtId == qtId) {
            // OnTimer may set or kill timers and so change m_timers; returning straight after
            // keeps the loop from using an invalidated iterator.
            OnTimer(id);
            return;
        }
    }
}

MsgSpy::MsgSpy() {
    MsgSpy* expected = nullptr;
    // Installs only into an empty slot, so a second spy does not displace the first; the
    // destructor likewise clears the slot only if it holds this spy.
    const bool installed = g_spy.compare_exchange_strong(expected, this);
    Q_ASSERT_X(installed, "MsgSpy", "only one spy at a time");
    Q_UNUSED(installed);
}

MsgSpy::~MsgSpy() {
    MsgSpy* expected = this;
    g_spy.compare_exchange_strong(expected, nullptr);
}

bool MsgSpy::Record(const MsgRecord& record, const std::function<void()>& queue) {
    // One lock covers both the record and the queueing, so posts are recorded in the order they
    // are queued, even across threads. The mutex is not recursive: queue must not call back into
    // the spy.
    const std::lock_guard lock(m_mutex);
    m_records.push_back(record);
    const bool deliver = std::find(m_held.begin(), m_held.end(), record.to) == m_held.end();
    // A post is queued before anyone can see its record: a test that waits for the record of a
    // message posted by another thread, and then delivers what is queued, delivers it.
    if (deliver && queue) {
        queue();
    }
    return deliver;
}

void MsgSpy::RecordUnhandled(const MsgRecord& record) {
    const std::lock_guard lock(m_mutex);
    // Allowed messages are matched by number alone, for whatever window; those recorded before the
    // allowance stay in the list.
    if (std::find(m_allowed.begin(), m_allowed.end(), record.message) == m_allowed.end()) {
        m_unhandled.push_back(record);
    }
}

void MsgSpy::AllowUnhandled(UINT message) {
    const std::lock_guard lock(m_mutex);
    m_allowed.push_back(message);
}

std::vector<MsgRecord> MsgSpy::Unhandled() const {
    const std::lock_guard lock(m_mutex);
    return m_unhandled;
}

void MsgSpy::ClearUnhandled() {
    const std::lock_guard lock(m_mutex);
    m_unhandled.clear();
}

void MsgSpy::Hold(const MsgWnd& window) {
    const std::lock_guard lock(m_mutex);
    // Holding affects later calls only; a message already queued for the window is still
    // delivered.
    m_held.push_back(&window);
}

std::vector<MsgRecord> MsgSpy::Records() const {
    const std::lock_guard lock(m_mutex);
    // The caller gets a copy, which it can read while other threads go on recording.
    return m_records;
}

std::vector<MsgRecord> MsgSpy::To(const MsgWnd& window) const {
    const std::lock_guard lock(m_mutex);
    std::vector<MsgRecord> records;
    for (const MsgRecord& record : m_records) {
        if (record.to == &window) {
            records.push_back(record);
        }
    }
    return records;
}

void MsgSpy::Clear() {
    const std::lock_guard lock(m_mutex);
    m_records.clear();
}
