// SPDX-License-Identifier: MIT
#include "platform/Autostart.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::autostart {

namespace {

// Manages one per-user file that makes the desktop start the program at login. Writing picks a
// source entry, filters its main group line by line, adds a start command built from the program's
// path, and replaces the target in one step. A fixed minimal entry stands in when the source gives
// no lines. Checking and removing work on the same target path, and no state is kept between
// calls, so each call sees what is on disk at that moment.
constexpr const char* kDesktopFileId = "tlx27n-controller.desktop";

// Keys of the installed entry that the autostart entry writes itself or must not have: how the
// program is started (without --show, without D-Bus activation or actions), and the switches.
bool TakenOver(QStringView line) {
    // Hidden is dropped so that a copied value cannot switch the new entry off; Exec and the GNOME
    // switch are dropped because Write appends its own, and a second copy would duplicate the key.
    static const QStringList kLeftOut = {
        QStringLiteral("Exec"),    QStringLiteral("TryExec"),
        QStringLiteral("Hidden"),  QStringLiteral("X-GNOME-Autostart-enabled"),
        QStringLiteral("Actions"), QStringLiteral("DBusActivatable")};
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        return false; // a comment or a blank line
    }
    QStringView key = line.left(equals).trimmed();
    // The locale suffix is cut before the comparison, so "Name[de]" is judged as "Name" and kept,
    // while a localized form of a listed key goes with it.
    if (const qsizetype locale = key.indexOf(u'['); locale >= 0) {
        key = key.left(locale);
    }
    return !kLeftOut.contains(key.toString());
}

// The [Desktop Entry] group's key lines of a valid application entry; empty for anything else.
QStringList MainGroupLines(const QString& path) {
    const DesktopEntry entry = DesktopEntry::Read(path);
    QFile file(path);
    if (path.isEmpty() || !entry.IsValid() || entry.GetType() != DesktopEntry::Type::Application ||
        !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    bool inMain = false;
    // The raw lines are copied rather than parsed values, so translations, comments and escape
    // sequences pass through unchanged.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Every group header sets the flag again, so the keys of a following action group are
            // not copied.
            inMain = line == u'[' + DesktopEntry::MainGroup() + u']';
        } else if (inMain && TakenOver(line)) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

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
    // The two defaults differ: an entry with neither key counts as switched on.
    return !entry.Boolean(group, QStringLiteral("Hidden"), false) &&
           entry.Boolean(group, QStringLiteral("X-GNOME-Autostart-enabled"), true);
}

QString ExecValue(const QString& programPath) {
    // Inside a quoted argument '"', '`', '$' and '\' take a backslash; '%' is doubled so that it
    // is no field code. Then the value as a whole is escaped as every string value is.
    QString quoted;
    // Two passes, undone by a reader in reverse order. For the path /opt/a$b 5% this one gives
    // /opt/a\$b 5%%, and the next doubles the backslash: "/opt/a\\$b 5%%". A backslash in the path
    // itself ends up as four.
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

QString InstalledEntry(const QString& programPath) {
    // For /usr/bin/prog this is /usr/share/applications/ plus the file id; cleanPath resolves the
    // ".." in the text alone.
    const QString beside = QDir::cleanPath(QFileInfo(programPath).absolutePath() +
                                           QStringLiteral("/../share/applications/") +
                                           QString::fromLatin1(kDesktopFileId));
    if (QFileInfo(beside).isFile()) {
        return beside;
    }
    const auto found =
        DesktopEntryDirs::FromEnvironment().FindById(QString::fromLatin1(kDesktopFileId));
    return found ? found->entry.FilePath() : QString();
}

bool Write(const QString& programPath, const QString& installedEntry) {
    const QString path = EntryPath();
    // QSaveFile does not create missing folders, so this has to come first; mkpath also succeeds
    // when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly)) {
        return false;
    }
    QStringList lines = MainGroupLines(installedEntry);
    if (lines.isEmpty()) {
        lines = QStringList{
            QStringLiteral("Type=Application"), QStringLiteral("Name=TLX-27N Controller"),
            QStringLiteral("Icon=tlx27n-controller"), QStringLiteral("Terminal=false")};
    }
    // The collected lines lack their group header, and keys must stand below one.
    lines.prepend(u'[' + DesktopEntry::MainGroup() + u']');
    lines << QStringLiteral("Exec=") + ExecValue(programPath)
          << QStringLiteral("X-GNOME-Autostart-enabled=true");
    entry.write((lines.join(u'\n') + u'\n').toUtf8());
    // An earlier failed write makes commit return false, which is why the result of write is not
    // checked. Until commit succeeds, the previous entry stays untouched.
    return entry.commit();
}

bool Write(const QString& programPath) {
    return Write(programPath, InstalledEntry(programPath));
}

bool Remove() {
    // Also false when there was no entry to delete.
    return QFile::remove(EntryPath());
}

} // namespace platform::autostart
