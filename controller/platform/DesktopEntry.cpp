// SPDX-License-Identifier: MIT
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Reads a desktop entry through KeyFile and answers questions about its main group. Values are
// looked up in the parsed file at each call, not cached here. Whether an entry is installed and
// which program it starts both end in ResolveProgram, which checks the file system at that moment,
// so answers can change between calls.
Q_LOGGING_CATEGORY(lcDesktopEntries, "tlx27n.desktop", QtWarningMsg)

namespace platform {

DesktopEntry DesktopEntry::Read(const QString& path) {
    DesktopEntry entry;
    entry.m_file = KeyFile::Read(path, MainGroup());
    return entry;
}

DesktopEntry DesktopEntry::FromText(QByteArrayView text, const QString& path) {
    DesktopEntry entry;
    entry.m_file = KeyFile::FromText(text, path, MainGroup());
    return entry;
}

DesktopEntry::Type DesktopEntry::GetType() const {
    const QString type = String(QStringLiteral("Type"));
    // An empty value counts as missing, too. The comparisons below are case-sensitive, so
    // "application" is Other.
    if (type.isEmpty()) {
        return Type::Missing;
    }
    if (type == QStringLiteral("Application")) {
        return Type::Application;
    }
    if (type == QStringLiteral("Link")) {
        return Type::Link;
    }
    return type == QStringLiteral("Directory") ? Type::Directory : Type::Other;
}

bool DesktopEntry::HasMimeType(const QString& mimeType) const {
    return MimeTypes().contains(mimeType, Qt::CaseInsensitive);
}

bool DesktopEntry::IsInstalled() const {
    const QString tryExec = String(QStringLiteral("TryExec"));
    return tryExec.isEmpty() || !ResolveProgram(tryExec).isEmpty();
}

QString DesktopEntry::ResolveProgram(const QString& nameOrPath) {
    QString path;
    if (QDir::isAbsolutePath(nameOrPath)) {
        path = nameOrPath;
    } else if (!nameOrPath.isEmpty() && !nameOrPath.contains(u'/')) {
        // A relative path with a slash reaches neither branch and leaves the path empty.
        path = QStandardPaths::findExecutable(nameOrPath);
    }
    if (path.isEmpty()) {
        return {};
    }
    // A PATH element may be relative: the answer is absolute all the same, so that it names the
    // same file whatever the working folder of the started program.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? QDir::cleanPath(info.absoluteFilePath())
                                                : QString();
}

QString DesktopEntry::Program() const {
    const ExecResult exec = Exec();
    // The whole line is evaluated without files, so a bad field code in a later argument also
    // leaves the program empty.
    return exec.status == ExecStatus::Ok ? exec.command.program : QString();
}

} // namespace platform
