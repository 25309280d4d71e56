// SPDX-License-Identifier: MIT
#include "sim/skype/SkypeSim.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <algorithm>

namespace tlx27n::sim::skype {
namespace {

constexpr std::size_t kLogLines = 10000;
// Applies only while the notifyWaits option is on; otherwise Send doesn't wait at all.
constexpr int kNotifyWaitMs = 5000;
const QString kAccessDenied = QStringLiteral("ERROR 68 Access denied");

// Any word outside this list counts as a live call, including ONHOLD and invented ones given by
// set-status. Such a call stays in SEARCH ACTIVECALLS and can still be hung up.
bool IsEnded(const QString& status) {
    static const QStringList ended = {QStringLiteral("FAILED"), QStringLiteral("FINISHED"),
                                      QStringLiteral("MISSED"), QStringLiteral("REFUSED"),
                                      QStringLiteral("BUSY"),   QStringLiteral("CANCELLED")};
    return ended.contains(status);
}

bool IsIncoming(const SimCall& call) {
    return call.type.startsWith(QLatin1String("INCOMING"));
}

} // namespace

SkypeSim::SkypeSim(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)) {}

bool SkypeSim::Open(bool replace, QString& error) {
    if (!m_connection.isConnected()) {
        error = QStringLiteral("no session bus: ") + m_connection.lastError().message();
        return false;
    }
    // Exported before the name is taken, so a client that sees the service appear can call the
    // object at once.
    if (!m_connection.registerObject(QStringLiteral("/com/Skype"), this,
                                     QDBusConnection::ExportAllSlots)) {
        error = QStringLiteral("cannot export /com/Skype");
        return false;
    }
    // Starts with no names to watch; AnswerName adds each client that introduces itself.
    m_pClientWatcher = new QDBusServiceWatcher(QString(), m_connection,
                                               QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_pClientWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &SkypeSim::Forget);
    connect(m_connection.interface(), &QDBusConnectionInterface::serviceUnregistered, this,
            [this](const QString& name) {
                // This signal also follows a release of our own. By then ReleaseService has
                // normally cleared m_bOwner, so only a loss to another program is recorded here.
                if (name == QLatin1String(kService) && m_bOwner) {
                    m_bOwner = false;
                    m_clients.clear();
                    Record(QStringLiteral("-- another program took ") + kService);
                }
            });
    return TakeService(error, replace);
}

bool SkypeSim::TakeService(QString& error, bool replace) {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_connection.interface()->registerService(
            QString::fromLatin1(kService),
            replace ? QDBusConnectionInterface::ReplaceExistingService
                    : QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::AllowReplacement);
    m_bOwner = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!m_bOwner) {
        error = QString::fromLatin1(kService) + QStringLiteral(" is owned by another program");
        return false;
    }
    Record(QStringLiteral("-- owns ") + kService);
    return true;
}

void SkypeSim::ReleaseService() {
    m_connection.interface()->unregisterService(QString::fromLatin1(kService));
    m_bOwner = false;
    // Clients are forgotten along with the name, so after the service returns they must send NAME
    // and PROTOCOL again.
    m_clients.clear();
    // These calls were left unanswered by the pending policy. The error ends them now, so the
    // callers needn't run into their timeout.
    for (const auto& [client, call] : m_waitingNames) {
        m_connection.send(call.createErrorReply(QDBusError::Disconnected, kAccessDenied));
    }
    m_waitingNames.clear();
    Record(QStringLiteral("-- released ") + kService);
}

void SkypeSim::SetAttachPolicy(AttachPolicy policy) {
    m_policy = policy;
    // Going back to pending affects later NAME commands alone. Clients already allowed stay so,
    // and those waiting go on waiting.
    if (policy == AttachPolicy::Pending) {
        return;
    }
    // The list is emptied before the answers go out, so each waiting call is answered once.
    const auto waiting = std::exchange(m_waitingNames, {});
    for (const auto& [client, call] : waiting) {
        const auto it = m_clients.find(client);
        if (it != m_clients.end() && policy == AttachPolicy::Allow) {
            // Set before the OK is sent, so that the client's next command already passes the
            // check in Answer.
            it->second.allowed = true;
        }
        Reply(call, policy == AttachPolicy::Allow ? QStringLiteral("OK") : kAccessDenied);
    }
}

// The order of the steps decides whether a faulty command takes effect. NoReply, DBusError and
// Error return before the command is carried out, so an ALTER CALL 3 HANGUP that meets one leaves
// the call alone. Hold and Late carry it out first and keep back just the answer, so the call ends
// while the client still waits.
QString SkypeSim::Invoke(const QString& command) {
    const QString sender = message().service();
    Record(QStringLiteral("<- ") + sender + QStringLiteral(" ") + command);
    const std::optional<SimFault> fault = TakeFault(command);
    if (fault && fault->kind == SimFault::Kind::NoReply) {
        // Tells Qt not to send the return value as the answer. Without it, the client would
        // receive an empty string.
        setDelayedReply(true);
        Record(QStringLiteral("-- no answer to ") + command);
        return {};
    }
    if (fault && fault->kind == SimFault::Kind::DBusError) {
        // Once an error reply is sent, Qt ignores the slot's return value.
        sendErrorReply(QDBusError::Failed, QStringLiteral("simulated failure"));
        Record(QStringLiteral("-> ") + sender + QStringLiteral(" D-Bus error"));
        return {};
    }
    if (fault && fault->kind == SimFault::Kind::Error) {
        const QString text = QStringLiteral("ERROR 9901 Simulated failure");
        Record(QStringLiteral("-> ") + sender + QStringLiteral(" ") + text);
        return text;
    }
    // The five characters cut off are "NAME " with its space. Of the two functions, AnswerName
    // alone can return nothing, which means that the decision is still open and the message is
    // stored.
    const std::optional<QString> text = command.startsWith(QLatin1String("NAME "))
                                            ? AnswerName(sender, command.mid(5).trimmed())
                                            : Answer(sender, command);
    if (!text) {
        setDelayedReply(true); // NAME waits for the user's decision
        return {};
    }
    if (fault && fault->kind == SimFault::Kind::Hold) {
        setDelayedReply(true);
        // message() is valid only while the slot runs, so a copy is kept along with the finished
        // text until ReleaseHeld sends both.
        m_held.emplace_back(message(), *text);
        Record(QStringLiteral("-- holds the answer to ") + command);
        return {};
    }
    if (fault && fault->kind == SimFault::Kind::Late) {
        setDelayedReply(true);
        // The text is fixed now and not when the timer fires: a GET CALL 3 STATUS delayed by 2000
        // ms reports the status at the time of the question. With `this` as the context, the timer
        // does nothing once the simulator is destroyed.
        QTimer::singleShot(fault->delayMs, this,
                           [this, call = message(), answer = *text] { Reply(call, answer); });
        return {};
    }
    Record(QStringLiteral("-> ") + sender + QStringLiteral(" ") + *text);
    return *text;
}

std::optional<QString> SkypeSim::AnswerName(const QString& sender, const QString& program) {
    // Makes Forget run when the sender leaves the bus.
    m_pClientWatcher->addWatchedService(sender);
    Client& client = m_clients[sender];
    // A repeated NAME starts over: earlier permission and attachment are lost, and the client gets
    // no notifications until it sends PROTOCOL again.
    client = Client{program, false, false};
    switch (m_policy) {
    case AttachPolicy::Allow:
        client.allowed = true;
        return QStringLiteral("OK");
    case AttachPolicy::Refuse:
        return kAccessDenied;
    case AttachPolicy::Pending:
        break;
    }
    Record(QStringLiteral("-- ") + sender + QStringLiteral(" waits for the user to allow ") +
           program);
    m_waitingNames.emplace_back(sender, message());
    return std::nullopt;
}

QString SkypeSim::Answer(const QString& sender, const QString& command) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    // Answered before the permission check, so a client can test for the service without having
    // sent NAME.
    if (verb == QLatin1String("PING")) {
        return QStringLiteral("PONG");
    }
    const auto client = m_clients.find(sender);
    if (client == m_clients.end() || !client->second.allowed) {
        return kAccessDenied;
    }
    if (verb == QLatin1String("PROTOCOL") && words.size() == 2) {
        bool ok = false;
        const int asked = words[1].toInt(&ok);
        // Numbers below 1 and text are rejected, while a high number is lowered to 8: PROTOCOL 9
        // answers PROTOCOL 8, and PROTOCOL 5 stays 5.
        if (!ok || asked < 1) {
            return QStringLiteral("ERROR 4 Invalid protocol");
        }
        client->second.attached = true;
        for (const char* line :
             {"CONNSTATUS ONLINE", "CURRENTUSERHANDLE tlx27n.sim", "USERSTATUS ONLINE"}) {
            // Queued, so these lines leave after the slot has returned its PROTOCOL answer.
            // `sender` is copied, and `line` points to a string literal, so both are still valid
            // when the call runs.
            QMetaObject::invokeMethod(
                this, [this, sender, line] { Send(sender, QString::fromLatin1(line)); },
                Qt::QueuedConnection);
        }
        return QStringLiteral("PROTOCOL %1").arg(std::min(asked, 8));
    }
    // Compares the whole command, so extra spaces or words make it unknown. With no matching calls
    // the answer is "CALLS " with nothing after it.
    if (command == QLatin1String("SEARCH ACTIVECALLS")) {
        QStringList ids;
        for (const SimCall& call : m_calls) {
            if (m_behaviour.listEndedCalls || !IsEnded(call.status)) {
                ids << QString::number(call.id);
            }
        }
        return QStringLiteral("CALLS ") + ids.join(QStringLiteral(", "));
    }
    if ((verb == QLatin1String("GET") || verb == QLatin1String("ALTER")) &&
        words.value(1) == QLatin1String("CALL")) {
        return AnswerCall(words);
    }
    if (command == QLatin1String("GET RINGER")) {
        return QStringLiteral("RINGER ") + m_strRinger;
    }
    if ((verb == QLatin1String("BTN_PRESSED") || verb == QLatin1String("BTN_RELEASED")) &&
        words.size() == 2) {
        return command;
    }
    if (command == QLatin1String("FOCUS")) {
        return command;
    }
    return QStringLiteral("ERROR 2 Unknown command");
}

// Expects exactly four words: GET CALL 12 STATUS gives "CALL 12 STATUS RINGING" for a ringing
// call. An id that isn't a number gets the same error as an unknown one.
QString SkypeSim::AnswerCall(const QStringList& words) {
    if (words.size() != 4) {
        return QStringLiteral("ERROR 7 Invalid command");
    }
    bool ok = false;
    const int32_t id = words[2].toInt(&ok);
    const SimCall* call = ok ? FindCall(id) : nullptr;
    if (!call) {
        return QStringLiteral("ERROR 11 Invalid call id");
    }
    if (words[0] == QLatin1String("ALTER")) {
        return AlterCall(id, words[3]);
    }
    const QString prefix = QStringLiteral("CALL %1 %2 ").arg(id).arg(words[3]);
    if (words[3] == QLatin1String("STATUS")) {
        return prefix + call->status;
    }
    if (words[3] == QLatin1String("TYPE")) {
        return prefix + call->type;
    }
    if (words[3] == QLatin1String("PARTNER_HANDLE")) {
        return prefix + call->partner;
    }
    return QStringLiteral("ERROR 8 Invalid property");
}

// The user's own actions on a call; the status notification follows the answer.
QString SkypeSim::AlterCall(int32_t id, const QString& action) {
    // AnswerCall has already found this id, so the pointer isn't null.
    const SimCall& call = *FindCall(id);
    QString status;
    if (action == QLatin1String("ANSWER") && call.status == QLatin1String("RINGING") &&
        IsIncoming(call)) {
        status = QStringLiteral("INPROGRESS");
    } else if (action == QLatin1String("HANGUP") && !IsEnded(call.status)) {
        // These are the statuses before the call is connected. Hanging up then gives REFUSED for
        // an incoming call and CANCELLED for an outgoing one; INPROGRESS or ONHOLD gives FINISHED.
        const bool ringing =
            call.status == QLatin1String("RINGING") || call.status == QLatin1String("ROUTING") ||
            call.status == QLatin1String("EARLYMEDIA") || call.status == QLatin1String("UNPLACED");
        status = !ringing           ? QStringLiteral("FINISHED")
                 : IsIncoming(call) ? QStringLiteral("REFUSED")
                                    : QStringLiteral("CANCELLED");
    } else {
        return QStringLiteral("ERROR 24 Cannot %1 call %2 in status %3")
            .arg(action.toLower())
            .arg(id)
            .arg(call.status);
    }
    // Captures the id and not the reference, so SetStatus looks the call up afresh when it runs.
    // Until then a GET still shows the old status.
    QMetaObject::invokeMethod(
        this, [this, id, status] { SetStatus(id, status); }, Qt::QueuedConnection);
    return QStringLiteral("ALTER CALL %1 %2").arg(id).arg(action);
}

int32_t SkypeSim::Ring(bool incoming, bool p2p, const QString& partner) {
    const QString type = QString::fromLatin1(incoming ? "INCOMING_" : "OUTGOING_") +
                         QString::fromLatin1(p2p ? "P2P" : "PSTN");
    const int32_t id = m_nNextId++;
    // Stored before the first notification, so a client that asks about the call on hearing of it
    // gets an answer. The status is empty until SetStatus runs below.
    m_calls.push_back(SimCall{id, type, QString(), partner});
    Notify(QStringLiteral("CALL %1 PARTNER_HANDLE %2").arg(id).arg(partner));
    // An outgoing call 7 thus sends PARTNER_HANDLE, then STATUS ROUTING and STATUS RINGING
    // straight after each other; an incoming one skips ROUTING.
    if (!incoming) {
        SetStatus(id, QStringLiteral("ROUTING"));
    }
    SetStatus(id, QStringLiteral("RINGING"));
    return id;
}

// Accepts any word and any change, and announces it even when the status stays the same. An
// unknown id gives false and no notification.
bool SkypeSim::SetStatus(int32_t id, const QString& status) {
    const auto it =
        std::find_if(m_calls.begin(), m_calls.end(), [id](const SimCall& c) { return c.id == id; });
    if (it == m_calls.end()) {
        return false;
    }
    it->status = status;
    Notify(QStringLiteral("CALL %1 STATUS %2").arg(id).arg(status));
    return true;
}

// The result points into m_calls, so use it before the list changes. Null means that no call has
// this id.
const SimCall* SkypeSim::FindCall(int32_t id) const {
    const auto it =
        std::find_if(m_calls.begin(), m_calls.end(), [id](const SimCall& c) { return c.id == id; });
    return it == m_calls.end() ? nullptr : &*it;
}

void SkypeSim::Notify(const QString& line) {
    for (const auto& [name, client] : m_clients) {
        // Permission alone isn't enough: a client hears nothing until its PROTOCOL command has
        // been accepted.
        if (client.attached) {
            Send(name, line);
        }
    }
}

void SkypeSim::Send(const QString& client, const QString& line) {
    QDBusMessage notify = QDBusMessage::createMethodCall(
        client, QStringLiteral("/com/Skype/Client"), QStringLiteral("com.Skype.API.Client"),
        QStringLiteral("Notify"));
    notify.setAutoStartService(false);
    notify << line;
    Record(QStringLiteral("=> ") + client + QStringLiteral(" ") + line);
    if (!m_behaviour.notifyWaits) {
        m_connection.send(notify);
        return;
    }
    // Blocks this thread for up to 5 seconds per client, and other commands wait meanwhile. A
    // client that calls Invoke before it answers Notify therefore gets no answer until this call
    // ends.
    const QDBusMessage reply = m_connection.call(notify, QDBus::Block, kNotifyWaitMs);
    // A timeout also arrives as an error message. It is recorded, and the client stays attached.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        Record(QStringLiteral("-- ") + client + QStringLiteral(" did not take the notification: ") +
               reply.errorMessage());
    }
}

QStringList SkypeSim::AttachedClients() const {
    QStringList clients;
    for (const auto& [name, client] : m_clients) {
        clients << name + QStringLiteral(" ") + client.program +
                       QString::fromLatin1(client.attached  ? " attached"
                                           : client.allowed ? " allowed"
                                                            : " waiting");
    }
    return clients;
}

// The first fault in the list whose prefix fits is used, so a sticky one with an empty prefix
// hides all those behind it. Matching is by plain text: the prefix GET CALL fits GET CALL 3 STATUS
// but not get call 3.
std::optional<SimFault> SkypeSim::TakeFault(const QString& command) {
    const auto it = std::find_if(m_faults.begin(), m_faults.end(),
                                 [&](const SimFault& f) { return command.startsWith(f.prefix); });
    if (it == m_faults.end()) {
        return std::nullopt;
    }
    // A copy, because erasing the entry would leave a reference dangling.
    const SimFault fault = *it;
    if (!fault.sticky) {
        m_faults.erase(it);
    }
    return fault;
}

int SkypeSim::ReleaseHeld() {
    const auto held = std::exchange(m_held, {});
    for (const auto& [call, text] : held) {
        Reply(call, text);
    }
    return static_cast<int>(held.size());
}

void SkypeSim::Reply(const QDBusMessage& call, const QString& text) {
    Record(QStringLiteral("-> ") + call.service() + QStringLiteral(" ") + text);
    m_connection.send(call.createReply(text));
}

void SkypeSim::Forget(const QString& client) {
    m_pClientWatcher->removeWatchedService(client);
    m_clients.erase(client);
    // Drops the client's open NAME calls too, so a later decision isn't sent to a program that has
    // gone.
    std::erase_if(m_waitingNames, [&](const auto& waiting) { return waiting.first == client; });
}

QStringList SkypeSim::Log(int count) const {
    QStringList lines;
    const std::size_t take = std::min(m_log.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (auto it = m_log.end() - static_cast<std::ptrdiff_t>(take); it != m_log.end(); ++it) {
        lines << *it;
    }
    return lines;
}

void SkypeSim::Record(const QString& line) {
    m_log.push_back(line);
    // One line is added per call, so removing one is enough to keep the limit.
    if (m_log.size() > kLogLines) {
        m_log.pop_front();
    }
    emit Logged(line);
}

} // namespace tlx27n::sim::skype
