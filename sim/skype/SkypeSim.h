// SPDX-License-Identifier: MIT
// A simulated Skype client on D-Bus: it owns com.Skype.API, answers the desktop API's text
// commands at /com/Skype (Invoke(s) -> s) and calls Notify(s) at /com/Skype/Client on every
// attached client without waiting for it. Its calls, its answer to attach requests, its ringer
// and its faults are set through the public members (the control commands of SimCommands).
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

class QDBusServiceWatcher;

namespace tlx27n::sim::skype {

enum class AttachPolicy { Allow, Refuse, Pending };

struct SimCall {
    int32_t id = 0;
    QString type;   // INCOMING_PSTN, OUTGOING_P2P, ...
    QString status; // RINGING, INPROGRESS, ...
    QString partner;
};

// A fault met by the next command that starts with `prefix` (every command when empty).
struct SimFault {
    enum class Kind { Error, DBusError, NoReply, Late, Hold };
    Kind kind = Kind::Error;
    int delayMs = 0; // Late
    QString prefix;
    bool sticky = false; // stays for every matching command, until cleared
};

struct SimBehaviour {
    bool listEndedCalls = false; // SEARCH ACTIVECALLS also lists calls that have ended
    bool notifyWaits = false;    // Notify waits for each client's answer (up to 5 s)
};

class SkypeSim : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.Skype.API")

public:
    static constexpr const char* kService = "com.Skype.API";

    explicit SkypeSim(QDBusConnection connection, QObject* parent = nullptr);

    // Exports /com/Skype and takes the service name; false with the reason in `error`.
    bool Open(bool replace, QString& error);
    bool OwnsService() const { return m_bOwner; }
    // Gives the service name up, as a client that quits, or takes it (from another owner only
    // with `replace`); every owner lets a later one replace it.
    void ReleaseService();
    bool TakeService(QString& error, bool replace = false);
    QString UniqueName() const { return m_connection.baseService(); }

    void SetAttachPolicy(AttachPolicy policy); // answers attach requests still waiting
    AttachPolicy Policy() const { return m_policy; }

    // A new call ringing: incoming (RINGING) or outgoing (ROUTING, then RINGING); its id.
    int32_t Ring(bool incoming, bool p2p, const QString& partner);
    // Gives a call a new status and tells the attached clients; false for an unknown call.
    bool SetStatus(int32_t id, const QString& status);
    const SimCall* FindCall(int32_t id) const;
    const std::vector<SimCall>& Calls() const { return m_calls; }

    QString Ringer() const { return m_strRinger; }
    void SetRinger(const QString& name) { m_strRinger = name; }

    void AddFault(const SimFault& fault) { m_faults.push_back(fault); }
    void ClearFaults() { m_faults.clear(); }
    // Sends the answers that Hold faults keep back, in order; how many there were.
    int ReleaseHeld();
    const std::vector<SimFault>& Faults() const { return m_faults; }

    SimBehaviour& Behaviour() { return m_behaviour; }

    // Sends a line to every attached client.
    void Notify(const QString& line);

    // Attached clients by unique name, with the program name they gave.
    QStringList AttachedClients() const;
    // The last `count` lines of the log (commands in and answers out, notifications).
    QStringList Log(int count) const;
    void ClearLog() { m_log.clear(); }

public slots:
    QString Invoke(const QString& command);

signals:
    void Logged(const QString& line);

private:
    struct Client {
        QString program;
        bool allowed = false;
        bool attached = false;
    };

    QString Answer(const QString& sender, const QString& command);
    std::optional<QString> AnswerName(const QString& sender, const QString& program);
    QString AnswerCall(const QStringList& words);
    QString AlterCall(int32_t id, const QString& action);
    std::optional<SimFault> TakeFault(const QString& command);
    void Reply(const QDBusMessage& call, const QString& text);
    void NotifyAfterReply(const QString& line);
    void Send(const QString& client, const QString& line);
    void Record(const QString& line);
    void Forget(const QString& client);

    QDBusConnection m_connection;
    QDBusServiceWatcher* m_pClientWatcher = nullptr;
    bool m_bOwner = false;
    AttachPolicy m_policy = AttachPolicy::Allow;
    std::map<QString, Client> m_clients;
    std::vector<std::pair<QString, QDBusMessage>> m_waitingNames; // NAME calls not answered yet
    std::vector<std::pair<QDBusMessage, QString>> m_held;         // answers kept back
    std::vector<SimCall> m_calls;
    int32_t m_nNextId = 1;
    QString m_strRinger = QStringLiteral("Morvane TLX-27N");
    std::vector<SimFault> m_faults;
    SimBehaviour m_behaviour;
    std::deque<QString> m_log;
};

} // namespace tlx27n::sim::skype
