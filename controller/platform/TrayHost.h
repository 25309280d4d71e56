// SPDX-License-Identifier: MIT
#pragma once
// TrayHost: whether the desktop offers a system tray, and word when that changes.
//
// Trays come and go while the program runs: a panel restarts, a tray extension is switched on
// or off. The answer is asked again (the probe, QSystemTrayIcon::isSystemTrayAvailable by
// default) whenever the desktop says something that may concern a tray: on X, a tray manager
// announcing itself or a window going away; on the session bus, the StatusNotifier watcher
// appearing or leaving and tray hosts registering with it. Nothing is polled. A tray that
// appears counts at once; one that goes counts only when it is still gone after the settle
// time, so that a panel restarting does not change how the program shows itself.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class QAbstractNativeEventFilter;

namespace platform {

class TrayHost : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<bool()>;
    static constexpr std::chrono::milliseconds kLossSettle{2000};

    // The desktop's own tray, watched as described above.
    TrayHost();
    // Tests: their own probe and settle time, and no watching of the desktop.
    TrayHost(Probe probe, std::chrono::milliseconds lossSettle);
    ~TrayHost() override;

    bool Available() const { return m_available; }

    // Asks the probe again now (the desktop's events end up here).
    void Recheck();

signals:
    void AvailabilityChanged(bool available);

private:
    void WatchDesktop();
    void SetAvailable(bool available);

    Probe m_probe;
    bool m_available = false;
    QTimer m_soon;       // coalesces a burst of desktop events into one recheck
    QTimer m_lossSettle; // a tray that went must stay gone this long
    std::unique_ptr<QAbstractNativeEventFilter> m_xFilter;
};

} // namespace platform
