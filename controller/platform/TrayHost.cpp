// SPDX-License-Identifier: MIT
#include "platform/TrayHost.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

// Keeps the current answer on the tray and signals its changes. X events and session bus signals
// only start m_soon, whose timeout runs Recheck. A successful probe takes effect at once, while a
// failed one starts m_lossSettle, which probes again before the tray counts as lost. Both paths
// end in SetAvailable, the only place that emits.
constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
// A burst of desktop events is asked about once, after the toolkit has handled them.
constexpr std::chrono::milliseconds kRecheckDelay{50};

// On X a tray manager announces itself with a client message (MANAGER) to the root window,
// and a tray that ends is a window destroyed. The event codes are the X protocol's.
class XTrayEvents final : public QAbstractNativeEventFilter {
public:
    explicit XTrayEvents(QTimer& soon) : m_soon(soon) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        constexpr std::uint8_t kDestroyNotify = 17;
        constexpr std::uint8_t kClientMessage = 33;
        if (eventType == "xcb_generic_event_t" && message != nullptr) {
            // The first byte holds the event type, and its top bit marks events sent by another
            // client. A sent client message arrives as 161, and 161 & 0x7f is 33; without the mask
            // it would be missed.
            const std::uint8_t type = *static_cast<const std::uint8_t*>(message) & 0x7f;
            // A running timer is left alone, so a steady stream of X events cannot keep postponing
            // the recheck.
            if ((type == kDestroyNotify || type == kClientMessage) && !m_soon.isActive()) {
                m_soon.start();
            }
        }
        return false; // the toolkit handles every event as usual
    }

private:
    QTimer& m_soon;
};

} // namespace

// m_probe must stay declared before m_available, because the first answer comes from calling it
// here. That answer is not signalled; read it with Available.
TrayHost::TrayHost(Probe probe, std::chrono::milliseconds lossSettle)
    : m_probe(std::move(probe)), m_available(m_probe()) {
    m_soon.setSingleShot(true);
    m_soon.setInterval(kRecheckDelay);
    connect(&m_soon, &QTimer::timeout, this, &TrayHost::Recheck);
    m_lossSettle.setSingleShot(true);
    m_lossSettle.setInterval(lossSettle);
    connect(&m_lossSettle, &QTimer::timeout, this, [this] {
        if (!m_probe()) {
            SetAvailable(false);
        }
    });
}

TrayHost::TrayHost() : TrayHost(&QSystemTrayIcon::isSystemTrayAvailable, kLossSettle) {
    WatchDesktop();
}

TrayHost::~TrayHost() {
    if (m_xFilter) {
        // The application object must still exist here when a filter was installed.
        QCoreApplication::instance()->removeNativeEventFilter(m_xFilter.get());
    }
}

void TrayHost::WatchDesktop() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_xFilter = std::make_unique<XTrayEvents>(m_soon);
        QCoreApplication::instance()->installNativeEventFilter(m_xFilter.get());
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, only the X filter, if installed, can trigger rechecks.
    if (!bus.isConnected()) {
        return;
    }
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(kWatcherService), bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    // The overload without arguments is chosen, so the signal's service and owner names are
    // dropped.
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, &m_soon,
            qOverload<>(&QTimer::start));
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus.connect(QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
                    QString::fromLatin1(kWatcherService), QString::fromLatin1(signal), &m_soon,
                    SLOT(start()));
    }
}

void TrayHost::Recheck() {
    const bool now = m_probe();
    if (now) {
        // A tray back within the settle time cancels the pending loss, and no signal is sent.
        m_lossSettle.stop();
        SetAvailable(true);
    } else if (m_available && !m_lossSettle.isActive()) {
        // Started once per loss: further failed probes do not lengthen the wait.
        m_lossSettle.start();
    }
}

void TrayHost::SetAvailable(bool available) {
    if (available != m_available) {
        m_available = available;
        emit AvailabilityChanged(available);
    }
}

} // namespace platform
