#include "calls/CallClient.h"

#include "skype/SkypeLog.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <atomic>

namespace calls {
namespace {

CallClientReplacement* g_replacement = nullptr;

// The session bus the environment names now. The bus library reads DBUS_SESSION_BUS_ADDRESS
// once per process; a program that is given another bus later (a test) would not reach it.
QDBusConnection ConnectToSessionBus(const QString& name) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    }
    return QDBusConnection::connectToBus(address, name);
}

} // namespace

std::unique_ptr<skype::Skype> MakeSessionBusSkype(const skype::DBusSkypeOptions& options) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("tlx27n-calls-%1").arg(++counter);
    QDBusConnection connection = ConnectToSessionBus(name);
    if (!connection.isConnected()) {
        qCWarning(skype::SkypeLog).noquote()
            << "no session bus, so no Skype:" << connection.lastError().message();
        QDBusConnection::disconnectFromBus(name);
        return nullptr;
    }
    auto skype = std::make_unique<skype::DBusSkype>(connection, options);
    // The connection is the client's alone: it ends when the client has gone.
    QObject::connect(skype.get(), &QObject::destroyed,
                     [name] { QDBusConnection::disconnectFromBus(name); });
    if (!skype->IsValid()) {
        return nullptr; // the reason is in the log
    }
    return skype;
}

std::unique_ptr<skype::Skype> MakeCallClient() {
    if (g_replacement != nullptr) {
        return g_replacement->m_maker();
    }
    return MakeSessionBusSkype();
}

CallClientReplacement::CallClientReplacement(Maker maker) : m_maker(std::move(maker)) {
    Q_ASSERT_X(g_replacement == nullptr, "CallClientReplacement", "only one at a time");
    g_replacement = this;
}

CallClientReplacement::~CallClientReplacement() {
    g_replacement = nullptr;
}

} // namespace calls
