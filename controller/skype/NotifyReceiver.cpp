#include "skype/NotifyReceiver.h"

#include <QDBusMessage>

namespace tlx27n::skype {

void NotifyReceiver::Notify(const QString& line) {
    m_handler(message().service(), line);
}

} // namespace tlx27n::skype
