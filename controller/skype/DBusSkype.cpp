// SPDX-License-Identifier: MIT
#include "skype/DBusSkype.h"

#include "skype/NotifyReceiver.h"
#include "skype/SkypeLog.h"
#include "skype/SkypeWords.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <limits>

namespace skype {
namespace {

// NAME is answered when the user has decided in the client, however long that takes.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

// The command leads the detail text, as in "GET RINGER: not attached", so a log line shows which
// request failed.
SkypeFailure Failed(SkypeError error, const QString& command, const QString& what) {
    return {error, command + QStringLiteral(": ") + what};
}

// The attach steps depend on this sorting: Refused ends an attach as a refusal, while NoAnswer and
// NotRunning end it as NotAvailable. A D-Bus error not listed here counts as Refused.
SkypeError ErrorOf(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return SkypeError::NoAnswer;
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
        return SkypeError::NotRunning;
    default:
        return SkypeError::Refused;
    }
}

SkypeOutcome<QString> ReadReply(const QString& command, const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        return Failed(ErrorOf(error), command,
                      error.name() + QStringLiteral(" ") + error.message());
    }
    const QList<QVariant> arguments = reply.arguments();
    // The size is tested before the first argument is touched, so a reply without arguments is
    // reported as BadReply and not read out of range.
    if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != 1 ||
        arguments[0].typeId() != QMetaType::QString) {
        return Failed(SkypeError::BadReply, command, QStringLiteral("not one string"));
    }
    const QString text = arguments[0].toString();
    qCDebug(SkypeLog) << "<-" << text;
    // The client can also say no in an ordinary string reply, so a D-Bus call that succeeded is
    // not yet a command that succeeded.
    if (text.startsWith(QLatin1String("ERROR"))) {
        return Failed(SkypeError::Refused, command, text);
    }
    return text;
}

void Warn(const SkypeFailure& failure) {
    qCWarning(SkypeLog).noquote() << failure.detail;
}

} // namespace

// One call of the attached client; every property is asked again each time.
class DBusSkype::Call final : public SkypeCall {
public:
    Call(DBusSkype* skype, int32_t id) : m_pSkype(skype), m_nId(id) {}

    int32_t Id() const override { return m_nId; }

    SkypeOutcome<SkypeCallType> Type() override {
        const SkypeOutcome<QString> value = Property(QStringLiteral("TYPE"));
        if (!value.Ok()) {
            return value.Failure();
        }
        return CallTypeFromWord(value.Value());
    }

    SkypeOutcome<SkypeCallStatus> Status() override {
        const SkypeOutcome<QString> value = Property(QStringLiteral("STATUS"));
        if (!value.Ok()) {
            return value.Failure();
        }
        return CallStatusFromWord(value.Value());
    }

    SkypeResult Answer() override { return Alter(QStringLiteral("ANSWER")); }
    SkypeResult Finish() override { return Alter(QStringLiteral("HANGUP")); }

private:
    // For id 42 and STATUS the command is "GET CALL 42 STATUS". The id and property are handed to
    // the parser too, and a reply it gives no value for becomes BadReply with the whole text as
    // detail.
    SkypeOutcome<QString> Property(const QString& property) {
        const QString command = QStringLiteral("GET CALL %1 %2").arg(m_nId).arg(property);
        if (!m_pSkype) {
            return Failed(SkypeError::NotRunning, command, QStringLiteral("no link"));
        }
        const SkypeOutcome<QString> reply = m_pSkype->Invoke(command);
        if (!reply.Ok()) {
            return reply;
        }
        std::optional<QString> value = CallPropertyValue(reply.Value(), m_nId, property);
        if (!value) {
            return Failed(SkypeError::BadReply, command, reply.Value());
        }
        return *value;
    }

    // The outcome is just success or failure; the text of the client's reply is not looked at
    // beyond what ReadReply rejects.
    SkypeResult Alter(const QString& action) {
        const QString command = QStringLiteral("ALTER CALL %1 %2").arg(m_nId).arg(action);
        if (!m_pSkype) {
            return Failed(SkypeError::NotRunning, command, QStringLiteral("no link"));
        }
        return m_pSkype->InvokeDone(command);
    }

    // ActiveCalls hands out shared calls that can outlive the link. The QPointer turns null when
    // the link is destroyed, and later requests then fail with NotRunning.
    QPointer<DBusSkype> m_pSkype;
    int32_t m_nId;
};

DBusSkype::DBusSkype(QDBusConnection connection, DBusSkypeOptions options, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)), m_options(std::move(options)) {
    // The timer runs while NAME is unanswered. If it fires, the user has probably not decided yet,
    // and PendingAuthorization is reported while the request stays open.
    m_pendingTimer.setSingleShot(true);
    connect(&m_pendingTimer, &QTimer::timeout, this,
            [this] { Report(SkypeAttachmentStatus::PendingAuthorization); });
    if (!m_connection.isConnected()) {
        qCWarning(SkypeLog) << "no session bus:" << m_connection.lastError().message();
        return;
    }
    m_pReceiver = new NotifyReceiver(
        [this](const QString& sender, const QString& line) { OnNotify(sender, line); }, this);
    // Notifications arrive as calls on this object. The result is kept because CannotSend and
    // Attach turn requests away without the export, and the destructor must undo it.
    m_bExported = m_connection.registerObject(QString::fromLatin1(kClientPath), m_pReceiver,
                                              QDBusConnection::ExportAllSlots);
    if (!m_bExported) {
        qCWarning(SkypeLog) << "cannot export" << kClientPath << "on the session bus";
        return;
    }
    // Watch first, then ask: an owner that comes meanwhile is seen either way.
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(kService), m_connection,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(
        watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) { OnOwnerChanged(owner); });
    // This signal comes from the local D-Bus library when the connection drops. The bus can no
    // longer announce an owner change then, so the loss needs its own handler.
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"),
                         QStringLiteral("Disconnected"), this, SLOT(OnBusLost()));
    const QDBusReply<QString> owner =
        m_connection.interface()->serviceOwner(QString::fromLatin1(kService));
    // The owner is stored without a report; Attach finds it there. If the watcher announces the
    // same owner afterwards, OnOwnerChanged ignores it as unchanged.
    if (owner.isValid()) {
        m_strOwner = owner.value();
    }
}

DBusSkype::~DBusSkype() {
    if (m_bExported) {
        m_connection.unregisterObject(QString::fromLatin1(kClientPath));
    }
}

// Success here means that the request was taken, not that the client agreed. The outcome arrives
// later as an attachment status through the event queue.
SkypeResult DBusSkype::Attach(int protocol) {
    if (!m_bExported) {
        // The dereference holds because CannotSend tests the same flag first and so returns a
        // failure here.
        return *CannotSend(QStringLiteral("attach"));
    }
    if (m_strOwner.isEmpty()) {
        Report(SkypeAttachmentStatus::NotAvailable);
        return SkypeDone{};
    }
    // A repeated attach gets its Success event again, so a caller waiting for the status is not
    // left without one.
    if (m_bAttached) {
        Report(SkypeAttachmentStatus::Success);
        return SkypeDone{};
    }
    if (m_bAttaching) {
        return SkypeDone{}; // the answer to the request made earlier decides
    }
    m_bAttaching = true;
    m_nProtocol = protocol;
    // The answer carries the epoch it was asked in. If the owner changes meanwhile, say from epoch
    // 3 to 4, the answer for 3 no longer matches and is dropped instead of ending the new owner's
    // attach.
    const unsigned epoch = m_nEpoch;
    InvokeLater(QStringLiteral("NAME ") + m_options.programName, kNoTimeout,
                [this, epoch](const SkypeOutcome<QString>& reply) { OnNameReply(epoch, reply); });
    m_pendingTimer.start(m_options.pendingAfterMs);
    return SkypeDone{};
}

void DBusSkype::OnNameReply(unsigned epoch, const SkypeOutcome<QString>& reply) {
    if (epoch != m_nEpoch) {
        return; // that owner is gone, and its going was reported
    }
    // Stopped before the reply is judged, so that PendingAuthorization cannot be reported after
    // the decision.
    m_pendingTimer.stop();
    if (reply.Ok() && reply.Value() != QLatin1String("OK")) {
        Warn(Failed(SkypeError::BadReply, QStringLiteral("NAME"), reply.Value()));
        EndAttach(epoch, SkypeAttachmentStatus::Refused);
        return;
    }
    if (!reply.Ok()) {
        Warn(reply.Failure());
        // Only a real refusal is reported as Refused. A client that went away or did not answer is
        // NotAvailable, on which the bridge asks for another attach.
        EndAttach(epoch, reply.Failure().error == SkypeError::Refused
                             ? SkypeAttachmentStatus::Refused
                             : SkypeAttachmentStatus::NotAvailable);
        return;
    }
    // The link is still not attached at this point, so Invoke would turn the command down;
    // InvokeLater does not make that check.
    InvokeLater(
        QStringLiteral("PROTOCOL %1").arg(m_nProtocol), m_options.commandTimeoutMs,
        [this, epoch](const SkypeOutcome<QString>& answer) { OnProtocolReply(epoch, answer); });
}

void DBusSkype::OnProtocolReply(unsigned epoch, const SkypeOutcome<QString>& reply) {
    if (epoch != m_nEpoch) {
        return;
    }
    // A reply with a value after PROTOCOL is enough; the number is not compared with the one asked
    // for.
    if (reply.Ok() && ValueAfter(reply.Value(), u"PROTOCOL")) {
        // Set before the status is queued, so commands are accepted by the time the Success
        // handler runs.
        m_bAttached = true;
        EndAttach(epoch, SkypeAttachmentStatus::Success);
        return;
    }
    const SkypeFailure failure =
        reply.Ok() ? Failed(SkypeError::BadReply, QStringLiteral("PROTOCOL"), reply.Value())
                   : reply.Failure();
    Warn(failure);
    EndAttach(epoch, failure.error == SkypeError::Refused || failure.error == SkypeError::BadReply
                         ? SkypeAttachmentStatus::Refused
                         : SkypeAttachmentStatus::NotAvailable);
}

// The attaching mark is cleared before the report, so an Attach made in response sends a new
// request instead of waiting for this one.
void DBusSkype::EndAttach(unsigned epoch, SkypeAttachmentStatus status) {
    if (epoch == m_nEpoch) {
        m_bAttaching = false;
        Report(status);
    }
}

void DBusSkype::Report(SkypeAttachmentStatus status) {
    // ReactToAttachment answers NotAvailable with another attach, and Attach without an owner
    // reports NotAvailable. Without this test the two would keep each other going for as long as
    // the client is absent.
    if (status == SkypeAttachmentStatus::NotAvailable && m_nReported == status) {
        return; // once per change: an attach while the client is absent adds nothing
    }
    m_nReported = status;
    Queue(Event{true, status, 0, SkypeCallStatus::Unknown});
}

void DBusSkype::OnOwnerChanged(const QString& owner) {
    if (owner == m_strOwner) {
        return;
    }
    // Taken before the owner is overwritten, as the reports below depend on what was there before.
    const bool hadOwner = !m_strOwner.isEmpty();
    qCInfo(SkypeLog) << kService << "owner" << m_strOwner << "->" << owner;
    m_strOwner = owner;
    // Makes the answers to NAME and PROTOCOL requests still under way stale. The flags are reset
    // with it, because the new owner knows nothing of the earlier attach.
    ++m_nEpoch;
    m_bAttached = false;
    m_bAttaching = false;
    m_pendingTimer.stop();
    // A direct change from ":1.5" to ":1.9" reports NotAvailable and then Available. A client that
    // just appeared reports Available alone, one that left NotAvailable alone.
    if (hadOwner) {
        Report(SkypeAttachmentStatus::NotAvailable);
    }
    if (!owner.isEmpty()) {
        Report(SkypeAttachmentStatus::Available);
    }
}

void DBusSkype::OnBusLost() {
    qCWarning(SkypeLog) << "the session bus is gone";
    // An empty owner takes the same path as a client that quits: the attachment ends, late answers
    // are ignored and, if there was an owner, NotAvailable is reported.
    OnOwnerChanged(QString());
}

void DBusSkype::OnNotify(const QString& sender, const QString& line) {
    // Other programs on the session bus can call the exported object too. The sender is compared
    // with the owner's unique bus name, so lines from anyone else, or with no client present, do
    // not become events.
    if (m_strOwner.isEmpty() || sender != m_strOwner) {
        qCWarning(SkypeLog).noquote() << QStringLiteral("dropped a notification from %1, not the "
                                                        "owner of %2: %3")
                                             .arg(sender, QLatin1String(kService), line);
        return;
    }
    qCDebug(SkypeLog) << "notified" << line;
    const std::optional<CallStatusLine> call = ParseCallStatusLine(line);
    if (!call) {
        return; // an event the controller does not use
    }
    // The handler of a call event gets a call to query, and queries fail until the link is
    // attached.
    if (!m_bAttached) {
        qCInfo(SkypeLog) << "dropped a call event before attaching:" << line;
        return;
    }
    Queue(Event{false, SkypeAttachmentStatus::Unknown, call->id, call->status});
}

// Attachment and call events share this one queue, so the sink sees them in the order in which
// they arose.
void DBusSkype::Queue(const Event& event) {
    m_events.push_back(event);
    ScheduleDelivery();
}

void DBusSkype::ScheduleDelivery() {
    // At most one delivery is posted at a time; DeliverOne posts the next one itself.
    if (m_bDeliveryScheduled || m_events.empty()) {
        return;
    }
    m_bDeliveryScheduled = true;
    // The queued connection makes the sink run from the event loop and not inside the code that
    // reported the event.
    QMetaObject::invokeMethod(this, &DBusSkype::DeliverOne, Qt::QueuedConnection);
}

// One event per turn of the event loop, behind whatever the last one's handler posted.
void DBusSkype::DeliverOne() {
    // Cleared before the early return, or else no later ScheduleDelivery could post again.
    m_bDeliveryScheduled = false;
    // Events left here are not lost: the running handler's DeliverOne schedules again when it
    // ends, and so does a command once its answer has been handled.
    if (m_bDelivering || m_nWaitingCommands > 0 || m_events.empty()) {
        return; // a handler that is still running, or a command's answer, comes first
    }
    // Copied and removed before the handler runs, since the handler may cause new events to be
    // added to the queue.
    const Event event = m_events.front();
    m_events.pop_front();
    m_bDelivering = true;
    if (m_pSink && event.attachment) {
        m_pSink->AttachmentStatus(event.attachmentStatus);
    } else if (m_pSink) {
        // The call object lives on the stack, so the sink may use it during the handler but must
        // not keep its address.
        Call call(this, event.callId);
        m_pSink->CallStatus(call, event.callStatus);
    }
    m_bDelivering = false;
    ScheduleDelivery();
}

// Takes one blocking search and then one blocking status query for each listed id, so three ids
// can mean four waits of up to the command timeout.
SkypeOutcome<SkypeCallCollection> DBusSkype::ActiveCalls() {
    const QString command = QStringLiteral("SEARCH ACTIVECALLS");
    const SkypeOutcome<QString> reply = Invoke(command);
    if (!reply.Ok()) {
        return reply.Failure();
    }
    const std::optional<std::vector<int32_t>> ids = ParseCallList(reply.Value());
    if (!ids) {
        const SkypeFailure failure = Failed(SkypeError::BadReply, command, reply.Value());
        Warn(failure);
        return failure;
    }
    // The client may still list a call that has just ended; it is not active.
    SkypeCallCollection calls;
    for (const int32_t id : *ids) {
        auto call = std::make_shared<Call>(this, id);
        const SkypeOutcome<SkypeCallStatus> status = call->Status();
        // A status that cannot be read fails the whole list, so a caller does not mistake a
        // partial list for a complete one.
        if (!status.Ok()) {
            return status.Failure();
        }
        if (!IsEndedStatus(status.Value())) {
            calls.push_back(std::move(call));
        }
    }
    return calls;
}

void DBusSkype::SendCommand(const SkypeCommand& command, SkypeTextHandler done) {
    // Raised before the outcome is known, also for a command that cannot be sent, because `finish`
    // lowers it on both paths. While it is above zero, DeliverOne holds the events back.
    ++m_nWaitingCommands;
    auto finish = [this, command, done = std::move(done)](const SkypeOutcome<QString>& reply) {
        SkypeOutcome<QString> outcome = reply;
        // An answer that does not begin with the expected word is turned into BadReply, so `done`
        // sees a success just for a matching reply.
        if (reply.Ok() && !reply.Value().startsWith(command.expected)) {
            outcome = Failed(SkypeError::BadReply, command.command,
                             reply.Value() + QStringLiteral(" (not ") + command.expected +
                                 QStringLiteral(")"));
        }
        if (!outcome.Ok()) {
            Warn(outcome.Failure());
        }
        // Lowered before `done`, so a delivery that runs inside it is not blocked by this command.
        // Scheduling follows afterwards, to pick up events that were held back meanwhile.
        --m_nWaitingCommands;
        done(outcome);
        ScheduleDelivery();
    };
    std::optional<SkypeFailure> failure = CannotSend(command.command);
    if (!failure && !m_bAttached) {
        failure = Failed(SkypeError::NotAttached, command.command, QStringLiteral("not attached"));
    }
    if (failure) {
        // The failure is delivered through the event loop like a real answer. Callers can thus
        // rely on `done` not running before SendCommand has returned.
        QMetaObject::invokeMethod(
            this, [finish = std::move(finish), f = *failure] { finish(f); }, Qt::QueuedConnection);
        return;
    }
    InvokeLater(command.command,
                command.timeoutMs > 0 ? command.timeoutMs : m_options.commandTimeoutMs,
                std::move(finish));
}

void DBusSkype::RingerDevice(int timeoutMs, SkypeTextHandler done) {
    const SkypeCommand command{0, QStringLiteral("GET RINGER"), QStringLiteral("RINGER"),
                               timeoutMs};
    SendCommand(command, [done = std::move(done)](const SkypeOutcome<QString>& reply) {
        if (!reply.Ok()) {
            done(reply);
            return;
        }
        // SendCommand has checked the leading word; this takes the name behind it. A reply with no
        // usable value becomes BadReply.
        const std::optional<QString> name = ValueAfter(reply.Value(), u"RINGER");
        done(name ? SkypeOutcome<QString>(*name)
                  : Failed(SkypeError::BadReply, QStringLiteral("GET RINGER"), reply.Value()));
    });
}

SkypeResult DBusSkype::Start(const QString& program, const QStringList& arguments) {
    const QFileInfo file(program);
    // A bare name or a relative path is turned down, so the program started depends neither on the
    // search path nor on the working directory.
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        const SkypeFailure failure =
            Failed(SkypeError::CannotStart, program, QStringLiteral("not an executable file"));
        Warn(failure);
        return failure;
    }
    // The program runs on its own and outlives the controller. Success means that it was launched;
    // that it can be reached shows later, when it takes its bus name.
    if (!QProcess::startDetached(program, arguments)) {
        const SkypeFailure failure =
            Failed(SkypeError::CannotStart, program, QStringLiteral("the start failed"));
        Warn(failure);
        return failure;
    }
    return SkypeDone{};
}

SkypeResult DBusSkype::Focus() {
    return InvokeDone(QStringLiteral("FOCUS"));
}

SkypeResult DBusSkype::PressKey(const QString& key) {
    return InvokeDone(QStringLiteral("BTN_PRESSED ") + key);
}

// The bus is tested before the owner, so the detail names the more basic cause. Attachment is left
// to the callers, which report it as a separate error.
std::optional<SkypeFailure> DBusSkype::CannotSend(const QString& command) const {
    if (!m_bExported) {
        return Failed(SkypeError::NotRunning, command, QStringLiteral("no session bus"));
    }
    if (m_strOwner.isEmpty()) {
        return Failed(SkypeError::NotRunning, command, QStringLiteral("Skype is not running"));
    }
    return std::nullopt;
}

QDBusMessage DBusSkype::InvokeMessage(const QString& command) const {
    qCDebug(SkypeLog) << "->" << m_strOwner << command;
    // Addressed to the owner's unique name and not the service name, so a command meant for one
    // client cannot reach another that has taken over the name.
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_strOwner, QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Invoke"));
    // A command must not make the bus launch a service just to answer it.
    message.setAutoStartService(false);
    message << command;
    return message;
}

// Waits for the answer without running the event loop, so owner changes, notifications and queued
// events are handled after it returns. The wait lasts at most the configured command timeout.
SkypeOutcome<QString> DBusSkype::Invoke(const QString& command) {
    if (std::optional<SkypeFailure> failure = CannotSend(command)) {
        qCInfo(SkypeLog).noquote() << failure->detail;
        return *failure;
    }
    if (!m_bAttached) {
        qCInfo(SkypeLog).noquote() << command << "before attaching";
        return Failed(SkypeError::NotAttached, command, QStringLiteral("not attached"));
    }
    const SkypeOutcome<QString> reply =
        ReadReply(command, m_connection.call(InvokeMessage(command), QDBus::Block,
                                             m_options.commandTimeoutMs));
    if (!reply.Ok()) {
        Warn(reply.Failure());
    }
    return reply;
}

// The reply text can be dropped because ReadReply has already turned the client's ERROR replies
// into failures.
SkypeResult DBusSkype::InvokeDone(const QString& command) {
    const SkypeOutcome<QString> reply = Invoke(command);
    if (!reply.Ok()) {
        return reply.Failure();
    }
    return SkypeDone{};
}

// Checks neither owner nor attachment: Attach uses it before the link is attached, and SendCommand
// makes its own checks first.
void DBusSkype::InvokeLater(const QString& command, int timeoutMs,
                            std::function<void(const SkypeOutcome<QString>&)> done) {
    // The watcher is a child of this object, and the connection has it as context. If the link is
    // destroyed first, `done` is not called.
    auto* watcher = new QDBusPendingCallWatcher(
        m_connection.asyncCall(InvokeMessage(command), timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [command, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                // Deletion is deferred because the watcher is still emitting its signal and its
                // reply is read on the next line.
                finished->deleteLater();
                done(ReadReply(command, finished->reply()));
            });
}

} // namespace skype
