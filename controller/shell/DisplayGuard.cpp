// SPDX-License-Identifier: MIT
#include "shell/DisplayGuard.h"

#include "shell/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace shell {
namespace {

// Holds back Qt's messages while a guard lives, then either replays them or turns them into one
// failure text. The constructor installs Handle, which has no object to work with and so shares
// its state with the destructor through the globals below. A fatal message ends the process inside
// Handle; otherwise the destructor restores the earlier handler and replays what was held.
struct Held {
    QtMsgType type;
    const char* category; // the names of logging categories are static
    QString text;
};

QtMessageHandler g_previous = nullptr;
std::vector<Held> g_held; // what Qt said, until the start is decided

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_previous != nullptr) {
        g_previous(type, context, text);
    }
}

} // namespace

DisplayGuard::DisplayGuard() : m_previous(qInstallMessageHandler(&DisplayGuard::Handle)) {
    g_previous = m_previous;
    g_held.clear();
}

DisplayGuard::~DisplayGuard() {
    // Restored before the replay, so a message logged meanwhile goes to the earlier handler and
    // does not grow g_held during the loop.
    qInstallMessageHandler(m_previous);
    for (const Held& held : g_held) {
        PassOn(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category), held.text);
    }
    g_held.clear();
    g_previous = nullptr;
}

// With no reasons and only DISPLAY set to ":0", the first line reads "tlx27n-controller: cannot
// connect to the display (DISPLAY=:0)."
QString DisplayGuard::FailureText(const QStringList& reasons, const QString& display,
                                  const QString& waylandDisplay) {
    QStringList named;
    if (!display.isEmpty()) {
        named << QStringLiteral("DISPLAY=%1").arg(display);
    }
    if (!waylandDisplay.isEmpty()) {
        named << QStringLiteral("WAYLAND_DISPLAY=%1").arg(waylandDisplay);
    }
    QString text = QStringLiteral("tlx27n-controller: cannot connect to the display");
    if (!named.isEmpty()) {
        text += QStringLiteral(" (%1)").arg(named.join(QStringLiteral(", ")));
    }
    if (!reasons.isEmpty()) {
        text += QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
    }
    return text + QStringLiteral(".\nStart it in a desktop session whose display this user may "
                                 "use, or name a platform with -platform.\n");
}

void DisplayGuard::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt found no platform plugin that could start: nothing else has begun yet.
        QStringList reasons;
        for (const Held& held : g_held) {
            if (held.type == QtWarningMsg || held.type == QtCriticalMsg) {
                reasons << held.text.trimmed();
            }
        }
        const QString message = FailureText(reasons, qEnvironmentVariable("DISPLAY"),
                                            qEnvironmentVariable("WAYLAND_DISPLAY"));
        std::fputs(message.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Qt would abort once a fatal message's handler returned. _Exit runs no destructors and
        // need not flush streams, hence the fflush before it.
        std::_Exit(StartOptions::kExitFailed);
    }
    // Debug messages are not held, so they can appear ahead of warnings that came earlier.
    if (type == QtDebugMsg) {
        PassOn(type, context, text);
    } else {
        g_held.push_back({type, context.category, text});
    }
}

} // namespace shell
