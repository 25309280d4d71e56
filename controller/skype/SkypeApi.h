// SPDX-License-Identifier: MIT
// The call client as the controller sees it: a Skype object with its call collection, calls,
// client, settings and commands, and the event sink it reports to.
//
// Two implementations stand behind these classes: DBusSkype (Skype's desktop API, text
// commands over D-Bus) and the SIP softphone's control connection. The call bridge
// (CallBridge.h) and the controller use only what is declared here, so that either client can
// serve them and a test can put a fake in their place.
//
// Rules every implementation keeps:
// - Nothing throws. Every operation that can fail returns a SkypeOutcome: the value, or a
//   SkypeFailure that says what went wrong (SkypeError) with a line for the log.
// - Everything runs on the thread that made the object (the user-interface thread). Blocking
//   operations are bounded by the implementation's command time-out (a couple of seconds);
//   the slow ones (the ringer query, SendCommand) are asynchronous.
// - Attach() returns at once; its outcome arrives as AttachmentStatus events. NotAvailable is
//   reported once per change (an attach while the client is absent reports nothing new), and
//   Available only when the client appears, so an event handler that attaches again on both
//   cannot loop.
// - Events come from the event loop, never from inside the transport's handler, one at a time
//   and in the order they happened. While an asynchronous command (SendCommand, RingerDevice)
//   waits for its answer, later events wait too: its handler runs first. Neither events nor
//   handlers arrive after the object is destroyed.
// - ActiveCalls() lists only calls that are not in an ended status (IsEndedStatus), in the
//   client's own order.
// - Answer(), Finish(), Focus() and PressKey() are Ok when the client carried them out. A
//   client that answers commands only later (the softphone's control port) may return Ok once
//   the request has gone out, and log a later refusal; its call events tell the rest.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace skype {

// The attach protocol the controller asks for.
inline constexpr int kSkypeProtocol = 7;

// The client keys the call bridge presses when no call suits the hook key.
inline constexpr const char* kSkypeKeyYes = "YES";
inline constexpr const char* kSkypeKeyNo = "NO";

// Attachment status values as the client reports them.
enum class SkypeAttachmentStatus : int32_t {
    Unknown = -1,
    Success = 0,
    PendingAuthorization = 1,
    Refused = 2,
    NotAvailable = 3,
    Available = 4,
};

// A call's status. The call bridge acts on Failed to Cancelled; the others show no change.
enum class SkypeCallStatus : int32_t {
    Unknown = -1,
    Unplaced = 0,
    Routing = 1,
    EarlyMedia = 2,
    Failed = 3,
    Ringing = 4, // incoming or outgoing
    InProgress = 5,
    OnHold = 6,
    Finished = 7,
    Missed = 8,
    Refused = 9,
    Busy = 10,
    Cancelled = 11,
    LocalHold = 12,
    RemoteHold = 13,
    VoicemailBufferingGreeting = 14,
    VoicemailPlayingGreeting = 15,
    VoicemailRecording = 16,
    VoicemailUploading = 17,
    VoicemailSent = 18,
    VoicemailCancelled = 19,
    VoicemailFailed = 20,
    Transferring = 21,
    Transferred = 22,
};

// A call's type. The client rings the user for the two incoming types, 0 and 2.
enum class SkypeCallType : int32_t {
    Unknown = -1,
    IncomingPSTN = 0,
    OutgoingPSTN = 1,
    IncomingP2P = 2,
    OutgoingP2P = 3,
};

// The statuses in which a call is over: Failed, Finished, Missed, Refused, Busy, Cancelled.
constexpr bool IsEndedStatus(SkypeCallStatus status) {
    return status == SkypeCallStatus::Failed ||
           (status >= SkypeCallStatus::Finished && status <= SkypeCallStatus::Cancelled);
}

constexpr bool IsIncomingType(SkypeCallType type) {
    return type == SkypeCallType::IncomingPSTN || type == SkypeCallType::IncomingP2P;
}

// One call as the control window sees it.
struct SkypeCallInfo {
    int32_t m_nId = 0;
    SkypeCallType m_nType = SkypeCallType::Unknown;
    SkypeCallStatus m_nStatus = SkypeCallStatus::Unknown;

    friend bool operator==(const SkypeCallInfo&, const SkypeCallInfo&) = default;
};

enum class SkypeError {
    NotRunning,  // no client is there (for Skype: nobody owns the service)
    NotAttached, // the client is there, but it has not let us in (yet)
    Refused,     // the client answered with an error
    NoAnswer,    // no answer within the time-out
    BadReply,    // an answer that does not fit the question
    CannotStart, // the client program cannot be started
    Unsupported, // this client has no such operation
};

struct SkypeFailure {
    SkypeError error = SkypeError::NoAnswer;
    QString detail; // for the log: the command and what came back
};

// A value or the reason there is none.
template <class T> class SkypeOutcome {
public:
    SkypeOutcome(T value) : m_state(std::move(value)) {}
    SkypeOutcome(SkypeFailure failure) : m_state(std::move(failure)) {}

    bool Ok() const { return std::holds_alternative<T>(m_state); }
    // Only when Ok().
    const T& Value() const { return std::get<T>(m_state); }
    // Only when not Ok().
    const SkypeFailure& Failure() const { return std::get<SkypeFailure>(m_state); }

private:
    std::variant<T, SkypeFailure> m_state;
};

struct SkypeDone {};
using SkypeResult = SkypeOutcome<SkypeDone>;

// One call. It stays usable after its call has ended or the Skype object is gone: its
// operations then fail.
class SkypeCall {
public:
    virtual ~SkypeCall() = default;
    virtual int32_t Id() const = 0;
    virtual SkypeOutcome<SkypeCallType> Type() = 0;
    // Read from the client each time.
    virtual SkypeOutcome<SkypeCallStatus> Status() = 0;
    virtual SkypeResult Answer() = 0;
    virtual SkypeResult Finish() = 0;
};

// The active calls, in the client's order.
using SkypeCallCollection = std::vector<std::shared_ptr<SkypeCall>>;

// The client program.
class SkypeClient {
public:
    // Starts `program` (an absolute path of an executable file) with `arguments`, never
    // through a shell; the client runs on its own afterwards. Ok when the start was made.
    virtual SkypeResult Start(const QString& program, const QStringList& arguments) = 0;
    virtual bool IsRunning() const = 0;
    // Brings the client's window to the front.
    virtual SkypeResult Focus() = 0;
    // Presses a client key given by name (kSkypeKeyYes, kSkypeKeyNo).
    virtual SkypeResult PressKey(const QString& key) = 0;

protected:
    ~SkypeClient() = default;
};

using SkypeTextHandler = std::function<void(const SkypeOutcome<QString>&)>;

class SkypeSettings {
public:
    // Asks for the name of the client's ringer audio device; `done` runs once with it or with
    // the failure, within `timeoutMs`.
    virtual void RingerDevice(int timeoutMs, SkypeTextHandler done) = 0;

protected:
    ~SkypeSettings() = default;
};

// A text command to the client and the start of the answer it expects.
struct SkypeCommand {
    int32_t id = 0;
    QString command;
    QString expected;
    int timeoutMs = 30000;
};

// What the Skype object reports. Handlers may call back into the Skype object.
class SkypeEvents {
public:
    virtual void AttachmentStatus(SkypeAttachmentStatus status) = 0;
    // `call` is valid only during the call; read what you need from it.
    virtual void CallStatus(SkypeCall& call, SkypeCallStatus status) = 0;

protected:
    ~SkypeEvents() = default;
};

class Skype {
public:
    virtual ~Skype() = default;

    // Where events go; null stops them. Set it before attaching.
    virtual void SetEventSink(SkypeEvents* sink) = 0;
    // Asks the client to let us in; Ok when the request was made (see the rules above).
    virtual SkypeResult Attach(int protocol = kSkypeProtocol) = 0;
    virtual SkypeOutcome<SkypeCallCollection> ActiveCalls() = 0;
    // Sends a command; `done` runs once with the answer (which starts with
    // `command.expected`) or the failure, within `command.timeoutMs`.
    virtual void SendCommand(const SkypeCommand& command, SkypeTextHandler done) = 0;
    virtual SkypeSettings& Settings() = 0;
    virtual SkypeClient& Client() = 0;
};

} // namespace skype
