#include "platform/Autostart.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::autostart {

QString EntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/TLX27NCtrl.desktop");
}

bool IsEnabled() {
    const KeyFile entry = KeyFile::Read(EntryPath());
    if (entry.GetStatus() == KeyFile::Status::Unreadable) {
        return false;
    }
    const QString group = DesktopEntry::MainGroup();
    return !entry.Boolean(group, QStringLiteral("Hidden"), false) &&
           entry.Boolean(group, QStringLiteral("X-GNOME-Autostart-enabled"), true);
}

QString ExecValue(const QString& programPath) {
    // Inside a quoted argument '"', '`', '$' and '\' take a backslash; '%' is doubled so that it
    // is no field code. Then the value as a whole is escaped as every string value is.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        } else if (c == u'%') {
            quoted += u'%';
        }
        quoted += c;
    }
    QString value = QStringLiteral("\"");
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
            break;
        }
    }
    return value + u'"';
}

bool Write(const QString& programPath) {
    const QString path = EntryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=TLX-27N Controller\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(ExecValue(programPath));
    entry.write(text.toUtf8());
    return entry.commit();
}

bool Remove() {
    return QFile::remove(EntryPath());
}

} // namespace platform::autostart
