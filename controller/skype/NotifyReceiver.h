// SPDX-License-Identifier: MIT
// The object the controller exports at /com/Skype/Client: the client calls its Notify method
// with every event line. It only hands the line and its sender on; deciding whether the
// sender may speak, and handling the event, happen elsewhere and later.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>

namespace skype {

class NotifyReceiver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.Skype.API.Client")

public:
    using Handler = std::function<void(const QString& sender, const QString& line)>;

    NotifyReceiver(Handler handler, QObject* parent)
        : QObject(parent), m_handler(std::move(handler)) {}

public slots:
    void Notify(const QString& line);

private:
    Handler m_handler;
};

} // namespace skype
