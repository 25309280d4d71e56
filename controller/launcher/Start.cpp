// SPDX-License-Identifier: MIT
#include "launcher/Start.h"

#include "platform/Log.h"
#include "platform/MimeApps.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QUrl>

namespace launcher {

namespace {

// Debian's name for the desktop's terminal; it runs the program after -e with its arguments.
const QString kTerminal = QStringLiteral("x-terminal-emulator");

bool OpenWithOpener(const QUrl& url) {
    const bool accepted = platform::OpenUrl(url);
    if (!accepted) {
        qCWarning(lcLauncher) << "the desktop's opener refused" << url.toString();
    }
    return accepted;
}

bool Run(const platform::DesktopEntry::Command& command, bool inTerminal) {
    QString program = command.program;
    QStringList arguments = command.arguments;
    if (inTerminal) {
        const QString terminal = platform::DesktopEntry::ResolveProgram(kTerminal);
        if (terminal.isEmpty()) {
            qCWarning(lcLauncher) << command.program << "asks for a terminal, and" << kTerminal
                                  << "is not installed";
            return false;
        }
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-e"));
        program = terminal;
    }
    const bool started = platform::StartProgram(program, arguments, command.workingDir);
    if (started) {
        qCInfo(lcLauncher) << "started" << program << arguments;
    } else {
        qCWarning(lcLauncher) << "could not start" << program << arguments;
    }
    return started;
}

} // namespace

bool StartEntry(const platform::DesktopEntry& entry, const QStringList& files) {
    if (entry.IsValid() && entry.GetType() == platform::DesktopEntry::Type::Link &&
        !entry.Hidden()) {
        const QUrl url(entry.String(QStringLiteral("URL")));
        if (url.isValid() && !url.isEmpty()) {
            return OpenWithOpener(url);
        }
    }
    if (!platform::MimeApps::CanStart(entry)) {
        qCWarning(lcLauncher).noquote()
            << "the desktop entry" << entry.FilePath() << "cannot be started"
            << (entry.IsValid() ? QString() : QStringLiteral("(") + entry.ErrorText() + u')');
        return false;
    }
    return Run(entry.Exec(files).command, entry.Terminal());
}

bool StartFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) {
        qCWarning(lcLauncher) << "there is no file" << path;
        return false;
    }
    if (file.isFile() && file.isExecutable()) {
        return Run({path, {}, {}}, false);
    }
    return OpenDocument(path);
}

bool OpenDocument(const QString& path) {
    return OpenWithOpener(QUrl::fromLocalFile(path));
}

} // namespace launcher
