// SPDX-License-Identifier: MIT
#include "calls/CallClient.h"

#include "calls/SoftphoneSkype.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "skype/SkypeLog.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <atomic>

namespace calls {
namespace {

// Settles which call client the program uses and builds it. ChosenCallClient lays the choice for
// this run over the profile's values and returns a copy, so ChooseCallClientForThisRun has to be
// called before it to have an effect. MakeCallClient then turns that choice into a softphone
// client or one on the session bus, unless a replacement is registered. The three variables here
// are plain shared state without locking.
CallClientReplacement* g_replacement = nullptr;
QString g_runClient;  // the command line's choice, empty when it made none
QString g_runControl; // the command line's control port, empty when it named none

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
    // Qt keeps its bus connections by name and hands out the existing one when a name is used
    // again. The counter gives each client its own (tlx27n-calls-1, then tlx27n-calls-2), so
    // ending one leaves the others connected.
    const QString name = QStringLiteral("tlx27n-calls-%1").arg(++counter);
    QDBusConnection connection = ConnectToSessionBus(name);
    if (!connection.isConnected()) {
        qCWarning(skype::SkypeLog).noquote()
            << "no session bus, so no Skype:" << connection.lastError().message();
        // Qt keeps even a failed connection under its name until it is told to drop it. The error
        // text is read first, while the connection is still registered.
        QDBusConnection::disconnectFromBus(name);
        return nullptr;
    }
    auto skype = std::make_unique<skype::DBusSkype>(connection, options);
    // The connection is the client's alone: it ends when the client has gone.
    QObject::connect(skype.get(), &QObject::destroyed,
                     [name] { QDBusConnection::disconnectFromBus(name); });
    // Returning here destroys the client, and its destroyed signal then closes the connection.
    // That works because the signal was connected before this test.
    if (!skype->IsValid()) {
        return nullptr; // the reason is in the log
    }
    return skype;
}

std::optional<CallClientKind> ParseCallClientName(const QString& name) {
    if (name.compare(QLatin1String("skype"), Qt::CaseInsensitive) == 0) {
        return CallClientKind::Skype;
    }
    if (name.compare(QLatin1String("baresip"), Qt::CaseInsensitive) == 0) {
        return CallClientKind::Softphone;
    }
    return std::nullopt;
}

CallClientChoice ChosenCallClient() {
    CallClientChoice choice;
    const QString client = !g_runClient.isEmpty()
                               ? g_runClient
                               : platform::GetProfileString(QStringLiteral("CallClient"), {});
    if (!client.isEmpty()) {
        if (const std::optional<CallClientKind> kind = ParseCallClientName(client)) {
            choice.kind = *kind;
        } else {
            qCWarning(skype::SkypeLog).noquote()
                << QStringLiteral("the profile's CallClient \"%1\" names no call client (skype "
                                  "or baresip): Skype stays chosen")
                       .arg(client);
        }
    }
    // Resolved separately from the client: a run that names only "baresip" still takes its control
    // port from the profile, and from the default when the profile has none.
    choice.softphoneControl =
        !g_runControl.isEmpty()
            ? g_runControl
            : platform::GetProfileString(QStringLiteral("SoftphoneControl"),
                                         QString::fromLatin1(kDefaultSoftphoneControl));
    return choice;
}

// Both values are replaced together, so a call with two empty texts hands both back to the
// profile.
void ChooseCallClientForThisRun(const QString& client, const QString& softphoneControl) {
    g_runClient = client;
    g_runControl = softphoneControl;
}

std::unique_ptr<skype::Skype> MakeCallClient(const CallClientChoice& choice) {
    // Tested first, so while a replacement exists `choice` has no influence, and whatever its
    // maker returns is passed on.
    if (g_replacement != nullptr) {
        return g_replacement->m_maker();
    }
    if (choice.kind == CallClientKind::Softphone) {
        qCInfo(skype::SkypeLog).noquote()
            << "the call client is the softphone at" << choice.softphoneControl;
        return std::make_unique<SoftphoneSkype>(choice.softphoneControl,
                                                res::String(kUnitDeviceNameText));
    }
    return MakeSessionBusSkype();
}

CallClientReplacement::CallClientReplacement(Maker maker) : m_maker(std::move(maker)) {
    Q_ASSERT_X(g_replacement == nullptr, "CallClientReplacement", "only one at a time");
    // The raw pointer stays valid because the class cannot be copied and its destructor clears it.
    // The destructor does so without comparing, which relies on there being one object at a time.
    g_replacement = this;
}

CallClientReplacement::~CallClientReplacement() {
    g_replacement = nullptr;
}

} // namespace calls
