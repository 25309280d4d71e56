// SPDX-License-Identifier: MIT
#include "calls/SoftphoneSkype.h"

#include "skype/SkypeLog.h"

#include <QPointer>
#include <algorithm>

namespace calls {

using skype::SkypeAttachmentStatus;
using skype::SkypeCallStatus;
using skype::SkypeCallType;
using skype::SkypeError;
using skype::SkypeFailure;
using skype::SkypeResult;
using softphone::CallDirection;
using softphone::CallState;

namespace {

// Numbers of calls the softphone has forgotten are dropped once this many are kept.
constexpr std::size_t kMaxNumbers =
    2 * (softphone::CallTable::kMaxActiveCalls + softphone::CallTable::kMaxEndedCalls);

SkypeFailure Unsupported(const char* what) {
    return {SkypeError::Unsupported, QStringLiteral("the softphone has no %1").arg(what)};
}

SkypeFailure ClientGone() {
    return {SkypeError::NotRunning, QStringLiteral("the client is gone")};
}

// The softphone's call state as a call status, and its direction as a call type.
SkypeCallStatus SoftphoneCallStatus(CallState state) {
    switch (state) {
    case CallState::Ringing:
        return SkypeCallStatus::Ringing;
    case CallState::Established:
        return SkypeCallStatus::InProgress;
    case CallState::Closed:
        return SkypeCallStatus::Finished;
    case CallState::Failed:
        return SkypeCallStatus::Failed;
    }
    return SkypeCallStatus::Unknown;
}

SkypeCallType SoftphoneCallType(CallDirection direction) {
    switch (direction) {
    case CallDirection::Incoming:
        return SkypeCallType::IncomingP2P;
    case CallDirection::Outgoing:
        return SkypeCallType::OutgoingP2P;
    case CallDirection::Unknown:
        break;
    }
    return SkypeCallType::Unknown;
}

} // namespace

// One softphone call as the bridge sees it: read from the softphone's table each time, while
// the client is there and the softphone still knows the call.
class SoftphoneSkype::Call final : public skype::SkypeCall {
public:
    // A call object holds only the ids and no copy of the call's state, so one that is kept for
    // long still answers with the present state or a failure.
    Call(SoftphoneSkype& owner, QString softphoneId, int32_t number)
        : m_owner(&owner), m_softphoneId(std::move(softphoneId)), m_number(number) {}

    int32_t Id() const override { return m_number; }

    skype::SkypeOutcome<SkypeCallType> Type() override {
        const skype::SkypeOutcome<softphone::SoftphoneCall> call = Read();
        if (!call.Ok()) {
            return call.Failure();
        }
        return SoftphoneCallType(call.Value().direction);
    }

    skype::SkypeOutcome<SkypeCallStatus> Status() override {
        const skype::SkypeOutcome<softphone::SoftphoneCall> call = Read();
        if (!call.Ok()) {
            return call.Failure();
        }
        return SoftphoneCallStatus(call.Value().state);
    }

    SkypeResult Answer() override { return Act(true); }
    SkypeResult Finish() override { return Act(false); }

private:
    // Three checks, each with its own failure: the client object destroyed (NotRunning), the
    // control connection down (NotRunning), the call no longer in the softphone's table
    // (BadReply). The order matters, as the later checks go through m_owner.
    skype::SkypeOutcome<softphone::SoftphoneCall> Read() const {
        if (!m_owner) {
            return ClientGone();
        }
        if (const std::optional<SkypeFailure> failure = m_owner->NotConnected("read a call")) {
            return *failure;
        }
        std::optional<softphone::SoftphoneCall> call = m_owner->FindCall(m_softphoneId);
        if (!call) {
            return SkypeFailure{SkypeError::BadReply,
                                QStringLiteral("the softphone no longer knows the call %1 (%2)")
                                    .arg(m_number)
                                    .arg(m_softphoneId)};
        }
        return *std::move(call);
    }

    SkypeResult Act(bool answer) {
        if (!m_owner) {
            return ClientGone();
        }
        return m_owner->Request(m_softphoneId, answer);
    }

    // QPointer becomes null when the client is destroyed, so a call that outlives it reports a
    // failure instead of using a dead object.
    QPointer<SoftphoneSkype> m_owner;
    QString m_softphoneId;
    int32_t m_number;
};

SoftphoneSkype::SoftphoneSkype(const QString& controlSetting, const QString& ringerName,
                               const softphone::BaresipControl::Timing& timing, QObject* parent)
    : QObject(parent), m_control(timing), m_ringerName(ringerName) {
    m_delivery.setSingleShot(true);
    m_delivery.setInterval(0);
    connect(&m_delivery, &QTimer::timeout, this, &SoftphoneSkype::DeliverOne);
    // The signals are connected before Start(), so that a change reported from within it is not
    // lost.
    connect(&m_control, &softphone::BaresipControl::connectionChanged, this,
            &SoftphoneSkype::OnConnectionChanged);
    connect(&m_control, &softphone::BaresipControl::callEvent, this, &SoftphoneSkype::OnCallEvent);
    if (!m_control.Start(controlSetting).address) {
        qCWarning(skype::SkypeLog).noquote()
            << "the softphone's control port" << controlSetting
            << "is refused (see above): the call bridge stays without a softphone";
    }
}

SoftphoneSkype::~SoftphoneSkype() {
    m_sink = nullptr;
    // m_control is the first member declared and so the last destroyed; a signal it emitted while
    // ending would reach slots that use the queue and the timer, which are gone by then.
    m_control.disconnect(this);
}

// The answer comes later, through the queue, even when the connection is already open. While it is
// down, a second Attach() brings no second NotAvailable, though it still returns Ok.
SkypeResult SoftphoneSkype::Attach(int) {
    if (m_control.IsConnected()) {
        Report(SkypeAttachmentStatus::Success);
    } else {
        ReportNotAvailable();
    }
    return skype::SkypeDone{};
}

skype::SkypeOutcome<skype::SkypeCallCollection> SoftphoneSkype::ActiveCalls() {
    if (const std::optional<SkypeFailure> failure = NotConnected("list the calls")) {
        return *failure;
    }
    skype::SkypeCallCollection calls;
    for (const softphone::SoftphoneCall& call : m_control.Calls().ActiveCalls()) {
        // A call gets its number here if no event gave it one before, so the list and the events
        // use the same number for the same call.
        calls.push_back(std::make_shared<Call>(*this, call.id, NumberOf(call.id)));
    }
    return calls;
}

void SoftphoneSkype::SendCommand(const skype::SkypeCommand& command, skype::SkypeTextHandler done) {
    qCInfo(skype::SkypeLog).noquote()
        << "the softphone takes no Skype command:" << command.command << "not sent";
    // done is not called from within SendCommand(): the failure is queued, so the caller's own
    // function goes on first.
    Queue([done = std::move(done)] { done(Unsupported("Skype commands")); }, true);
}

SkypeResult SoftphoneSkype::Start(const QString& program, const QStringList&) {
    qCInfo(skype::SkypeLog).noquote()
        << "the softphone is started by its user, not by this program:" << program << "not started";
    return Unsupported("program to start");
}

SkypeResult SoftphoneSkype::Focus() {
    return Unsupported("window to bring to the front");
}

SkypeResult SoftphoneSkype::PressKey(const QString& key) {
    return Unsupported(key == QLatin1String(skype::kSkypeKeyYes)  ? "key to take a call with"
                       : key == QLatin1String(skype::kSkypeKeyNo) ? "key to end a call with"
                                                                  : "client keys");
}

void SoftphoneSkype::RingerDevice(int, skype::SkypeTextHandler done) {
    if (const std::optional<SkypeFailure> failure = NotConnected("tell its ringer")) {
        // The failure is fixed now, when the question is asked: a connection that opens before the
        // delivery does not change the answer.
        Queue([done = std::move(done), failure = *failure] { done(failure); }, true);
        return;
    }
    Queue([done = std::move(done), name = m_ringerName] { done(name); }, true);
}

std::optional<SkypeFailure> SoftphoneSkype::NotConnected(const char* what) const {
    if (m_control.IsConnected()) {
        return std::nullopt;
    }
    return SkypeFailure{SkypeError::NotRunning,
                        QStringLiteral("the softphone is not connected: cannot %1").arg(what)};
}

// A number is made on first sight and looked up afterwards: the ids a, b, a give 1, 2, 1. Once the
// map has reached kMaxNumbers, ids that the softphone no longer knows are dropped before a new one
// is added; m_lastNumber goes on counting, so a dropped id that came back would get a new number.
int32_t SoftphoneSkype::NumberOf(const QString& softphoneId) {
    const auto known = m_numbers.find(softphoneId);
    if (known != m_numbers.end()) {
        return known->second;
    }
    if (m_numbers.size() >= kMaxNumbers) {
        std::erase_if(m_numbers, [this](const auto& entry) {
            return !m_control.Calls().Find(entry.first).has_value();
        });
    }
    return m_numbers[softphoneId] = ++m_lastNumber;
}

std::optional<softphone::SoftphoneCall> SoftphoneSkype::FindCall(const QString& softphoneId) const {
    return m_control.Calls().Find(softphoneId);
}

SkypeResult SoftphoneSkype::Request(const QString& softphoneId, bool answer) {
    const char* what = answer ? "answer a call" : "end a call";
    if (const std::optional<SkypeFailure> failure = NotConnected(what)) {
        return *failure;
    }
    const std::optional<softphone::SoftphoneCall> call = FindCall(softphoneId);
    // An ended call can still be in the table, so being found is not enough.
    if (!call || call->Ended()) {
        return SkypeFailure{
            SkypeError::Refused,
            QStringLiteral("cannot %1: the call %2 is over").arg(what, softphoneId)};
    }
    // The handler may run after this function has returned, so it keeps its own copy of the id;
    // what points to a string literal and stays valid. It does not capture this, so it does not
    // depend on the client still being there.
    auto done = [what, softphoneId](const softphone::CommandResult& result) {
        if (result.status != softphone::CommandStatus::Ok) {
            qCWarning(skype::SkypeLog).noquote()
                << QStringLiteral("the softphone did not %1 (%2): %3 %4")
                       .arg(QLatin1String(what), softphoneId,
                            QLatin1String(softphone::CommandStatusName(result.status)),
                            result.data.trimmed());
        }
    };
    if (answer) {
        m_control.Accept(softphoneId, done);
    } else {
        m_control.Hangup(softphoneId, done);
    }
    return skype::SkypeDone{};
}

void SoftphoneSkype::OnConnectionChanged(bool connected) {
    if (connected) {
        // Available also replaces the status reported last, so the next loss of the connection is
        // reported again.
        Report(SkypeAttachmentStatus::Available);
    } else {
        ReportNotAvailable();
    }
}

void SoftphoneSkype::OnCallEvent(const softphone::CallEvent& event) {
    // The number and the status are fixed when the event arrives, while the call itself is read at
    // delivery. If a call rings and is established before the loop turns, the first delivery says
    // Ringing while call.Status() already gives InProgress.
    const int32_t number = NumberOf(event.call.id);
    const SkypeCallStatus status = SoftphoneCallStatus(event.call.state);
    Queue([this, id = event.call.id, number, status] {
        if (m_sink != nullptr) {
            Call call(*this, id, number);
            m_sink->CallStatus(call, status);
        }
    });
}

void SoftphoneSkype::ReportNotAvailable() {
    if (m_reported != SkypeAttachmentStatus::NotAvailable) {
        Report(SkypeAttachmentStatus::NotAvailable);
    }
}

void SoftphoneSkype::Report(SkypeAttachmentStatus status) {
    // Noted when the status is queued, not when it is delivered, so two calls of
    // ReportNotAvailable() before the loop turns queue one NotAvailable.
    m_reported = status;
    Queue([this, status] {
        // The sink is tested at delivery, since SetEventSink(nullptr) may have come after the
        // status was queued.
        if (m_sink != nullptr) {
            m_sink->AttachmentStatus(status);
        }
    });
}

void SoftphoneSkype::Queue(std::function<void()> delivery, bool first) {
    if (first) {
        m_queue.push_front(std::move(delivery));
    } else {
        m_queue.push_back(std::move(delivery));
    }
    m_delivery.start();
}

void SoftphoneSkype::DeliverOne() {
    if (m_queue.empty()) {
        return;
    }
    // The delivery is moved out and removed before it runs, because it may add to the queue
    // itself: an Attach() from within the handler of Available queues Success.
    const std::function<void()> delivery = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_queue.empty()) {
        m_delivery.start(); // the next one in a later turn, behind what this one posts
    }
    // Nothing of the object is used after this call, and the timer for the next delivery is
    // already running, so a delivery that runs an event loop of its own does not hold up the rest.
    delivery();
}

} // namespace calls
