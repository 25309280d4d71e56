// SPDX-License-Identifier: MIT
// The client of baresip's control port (its ctrl_tcp module): commands out, call events in.
//
// Messages are netstrings holding JSON objects. A command is
//   {"command":"accept","params":"","token":"7"}
// and baresip answers every command, in order, with
//   {"response":true,"ok":true,"data":"...","token":"7"}
// while events arrive unasked: {"event":true,"type":"CALL_INCOMING","id":"...",...}.
//
// Connection. Start() keeps the client connected until Stop(): when the softphone is not
// there, or goes away, or sends a broken stream, the client tries again after a delay that
// starts at Timing::firstRetry and doubles up to Timing::maxRetry; a connection that lasted
// Timing::stableConnection starts the delay over. (baresip serves one control connection at a
// time and drops the older one when another client connects; the doubling keeps two clients
// from taking it from each other in a tight loop.) Everything runs on Qt's asynchronous
// sockets in the thread the object lives in; no call waits for the softphone.
//
// Commands. One command is in flight at a time; the others wait in order. Each operation ends
// with exactly one call of its completion, always later from the event loop (never from inside
// the call that started it): Ok or Refused with baresip's answer, or NotConnected,
// ConnectionLost, TimedOut (no answer within Timing::commandTimeout) or InvalidArgument. The
// answer is matched to the command by its token; an answer that matches nothing is dropped
// with a warning. With a call id, Accept() and Hangup() first make that call baresip's current
// call ("callfind <id>"), and act on it only when baresip found it.
//
// Calls. Call events update Calls() (see CallTable.h) and are signalled as callEvent(); other
// events are ignored. When the connection ends the table is emptied: calls are learnt again
// from their next events.
//
// Completions and signals may start and stop commands and the client, but must not delete it
// (use deleteLater()). Destroying the client drops the connection and calls no completion.
#pragma once

#include "softphone/CallTable.h"
#include "softphone/Netstring.h"
#include "softphone/SoftphoneAddress.h"
#include "softphone/SoftphoneLink.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace softphone {

enum class CommandStatus {
    Ok,              // baresip carried it out ("ok":true)
    Refused,         // baresip answered "ok":false; the data says why
    NotConnected,    // nothing was sent: no connection
    ConnectionLost,  // the connection ended (or Stop() was called) before the answer
    TimedOut,        // no answer in time
    InvalidArgument, // nothing was sent: the call id or address cannot be sent safely
};

struct CommandResult {
    CommandStatus status = CommandStatus::Ok;
    QString data; // baresip's answer text, or what went wrong
};

using CommandDone = std::function<void(const CommandResult&)>;

const char* CommandStatusName(CommandStatus status);

class BaresipControl : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds firstRetry{250};
        std::chrono::milliseconds maxRetry{8000};
        std::chrono::milliseconds stableConnection{5000};
        std::chrono::milliseconds commandTimeout{5000};
        // A frame left unfinished this long means a broken stream.
        std::chrono::milliseconds frameStall{10000};
    };

    enum class State {
        Stopped,    // not started, or stopped
        Connecting, // an attempt is under way
        Connected,
        Waiting, // the next attempt is due after the back-off delay
    };

    explicit BaresipControl(QObject* parent = nullptr);
    explicit BaresipControl(const Timing& timing, QObject* parent = nullptr);
    ~BaresipControl() override;

    // Parses the address setting under `policy` (see SoftphoneAddress.h) and, when it is
    // accepted, starts connecting there (after dropping any earlier connection). A refused
    // setting is returned with its reason and changes nothing.
    AddressResult Start(const QString& setting, RemotePolicy policy = RemotePolicy::LoopbackOnly);
    // Drops the connection and stops trying; pending commands end with ConnectionLost.
    void Stop();

    State GetState() const { return m_state; }
    bool IsConnected() const { return m_state == State::Connected; }
    // The address being followed; empty when stopped.
    const std::optional<SoftphoneAddress>& Address() const { return m_address; }
    const CallTable& Calls() const { return m_calls; }

    // Answers a ringing call: the one with callId, or baresip's choice when it is empty.
    void Accept(const QString& callId = {}, CommandDone done = {});
    // Ends a call (or refuses a ringing one): the one with callId, or baresip's current call.
    void Hangup(const QString& callId = {}, CommandDone done = {});
    // Places a call to a SIP address.
    void Dial(const QString& uri, CommandDone done = {});
    // Any other command of baresip's menu, e.g. ("listcalls", "").
    void Command(const QString& command, const QString& params = {}, CommandDone done = {});

signals:
    void connectionChanged(bool connected);
    void callEvent(const softphone::CallEvent& event);

private:
    struct Step {
        QString command;
        QString params;
    };
    struct Operation {
        std::vector<Step> steps;
        std::size_t next = 0;
        CommandDone done;
        QDeadlineTimer deadline;
    };

    // `command` on the call with callId (made current first), or on baresip's current call.
    void OnCall(const QString& command, const QString& callId, CommandDone done);
    void Enqueue(std::vector<Step> steps, CommandDone done);
    void Refuse(const QString& command, const QString& params, CommandDone done);
    void Finish(CommandDone done, CommandResult result);
    void SendNext();
    void StepAnswered(bool ok, const QString& data);
    void CommandTimedOut();
    void FailAll(CommandStatus status, const QString& why);

    void Connect();
    void Opened();
    void Lost(const QString& reason);
    void Received(const QByteArray& bytes);
    void HandleMessage(const QByteArray& payload);
    void HandleResponse(const QJsonObject& response);
    void HandleEvent(const QJsonObject& event);

    Timing m_timing;
    SoftphoneLink m_link;
    NetstringReader m_reader;
    CallTable m_calls;
    std::optional<SoftphoneAddress> m_address;
    State m_state = State::Stopped;
    std::chrono::milliseconds m_retryDelay{};
    bool m_reportedUnreachable = false;
    QElapsedTimer m_connectedSince;
    QTimer m_retryTimer;
    QTimer m_commandTimer;
    QTimer m_stallTimer;
    std::deque<Operation> m_queue; // the front one is in flight while m_inFlight is set
    QString m_inFlight;            // the token of the command awaiting its answer
    quint64 m_lastToken = 0;
    quint64 m_generation = 0; // bumped whenever the connection is dropped
};

} // namespace softphone
