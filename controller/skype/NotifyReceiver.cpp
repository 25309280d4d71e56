// SPDX-License-Identifier: MIT
#include "skype/NotifyReceiver.h"

#include <QDBusMessage>

namespace skype {

// Passes on the line with its sender, which message() knows only during a D-Bus call.
void NotifyReceiver::Notify(const QString& line) {
    m_handler(message().service(), line);
}

} // namespace skype
