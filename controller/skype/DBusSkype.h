// SPDX-License-Identifier: MIT
// The call client over Skype's desktop API on D-Bus: the client owns the service
// com.Skype.API and answers text commands through /com/Skype Invoke(s) -> s; we export
// /com/Skype/Client Notify(s), which the client calls with every event line.
//
// Attaching is "NAME <program>" and then "PROTOCOL <n>": OK then PROTOCOL gives Success, an
// ERROR gives Refused, an answer still awaited after `pendingAfterMs` gives
// PendingAuthorization, no owner of the service gives NotAvailable, and the service gaining an
// owner gives Available.
//
// The client is the current owner of com.Skype.API, by its unique name: every command goes to
// that name, and notifications from any other sender are dropped. When the owner goes away or
// changes, or the bus itself goes, the link is over (NotAvailable, then Available for a new
// owner).
//
// A notification is only queued in the D-Bus handler; it is handled later from the event loop,
// so the client, which may be waiting for our answer to Notify, is never called from inside it.
#pragma once

#include "skype/SkypeApi.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QDBusMessage;

namespace skype {

class NotifyReceiver;

struct DBusSkypeOptions {
    QString programName = QStringLiteral("tlx27n-controller"); // what NAME tells the client
    int commandTimeoutMs = 2000; // every command but NAME, which waits for the user's decision
    int pendingAfterMs = 500;    // an unanswered NAME reports PendingAuthorization after this
};

class DBusSkype final : public QObject, public Skype, private SkypeClient, private SkypeSettings {
    Q_OBJECT

public:
    static constexpr const char* kService = "com.Skype.API";
    static constexpr const char* kPath = "/com/Skype";
    static constexpr const char* kInterface = "com.Skype.API";
    static constexpr const char* kClientPath = "/com/Skype/Client";

    explicit DBusSkype(QDBusConnection connection, DBusSkypeOptions options = {},
                       QObject* parent = nullptr);
    ~DBusSkype() override;

    // False when the connection is not open or /com/Skype/Client could not be exported on it
    // (another object holds the path); every operation then fails with NotRunning.
    bool IsValid() const { return m_bExported; }

    void SetEventSink(SkypeEvents* sink) override { m_pSink = sink; }
    SkypeResult Attach(int protocol = kSkypeProtocol) override;
    SkypeOutcome<SkypeCallCollection> ActiveCalls() override;
    void SendCommand(const SkypeCommand& command, SkypeTextHandler done) override;
    SkypeSettings& Settings() override { return *this; }
    SkypeClient& Client() override { return *this; }

private slots:
    void OnBusLost();

private:
    class Call;

    struct Event {
        bool attachment = true;
        SkypeAttachmentStatus attachmentStatus = SkypeAttachmentStatus::Unknown;
        int32_t callId = 0;
        SkypeCallStatus callStatus = SkypeCallStatus::Unknown;
    };

    // SkypeClient
    SkypeResult Start(const QString& program, const QStringList& arguments) override;
    bool IsRunning() const override { return !m_strOwner.isEmpty(); }
    SkypeResult Focus() override;
    SkypeResult PressKey(const QString& key) override;
    // SkypeSettings
    void RingerDevice(int timeoutMs, SkypeTextHandler done) override;

    // A command to the attached client, waiting at most the command time-out.
    SkypeOutcome<QString> Invoke(const QString& command);
    SkypeResult InvokeDone(const QString& command);
    // A command to the owner (there must be one) without waiting; `done` runs from the event
    // loop.
    void InvokeLater(const QString& command, int timeoutMs,
                     std::function<void(const SkypeOutcome<QString>&)> done);
    QDBusMessage InvokeMessage(const QString& command) const;
    std::optional<SkypeFailure> CannotSend(const QString& command) const;

    void OnOwnerChanged(const QString& owner);
    void OnNotify(const QString& sender, const QString& line);
    void OnNameReply(unsigned epoch, const SkypeOutcome<QString>& reply);
    void OnProtocolReply(unsigned epoch, const SkypeOutcome<QString>& reply);
    void EndAttach(unsigned epoch, SkypeAttachmentStatus status);
    void Report(SkypeAttachmentStatus status);

    void Queue(const Event& event);
    void ScheduleDelivery();
    void DeliverOne();

    QDBusConnection m_connection;
    DBusSkypeOptions m_options;
    NotifyReceiver* m_pReceiver = nullptr;
    bool m_bExported = false;
    SkypeEvents* m_pSink = nullptr;

    QString m_strOwner;    // the unique name owning com.Skype.API, empty when none
    unsigned m_nEpoch = 0; // counts owner changes, so that late answers of a gone owner fall
                           // silent
    bool m_bAttached = false;
    bool m_bAttaching = false; // NAME or PROTOCOL sent, not answered yet
    int m_nProtocol = kSkypeProtocol;
    QTimer m_pendingTimer;
    SkypeAttachmentStatus m_nReported = SkypeAttachmentStatus::Unknown;

    std::deque<Event> m_events;
    int m_nWaitingCommands = 0; // asynchronous commands in flight: events wait for them
    bool m_bDeliveryScheduled = false;
    bool m_bDelivering = false;
};

} // namespace skype
