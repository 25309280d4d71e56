#pragma once
// SPDX-License-Identifier: MIT
// DisplayGuard: while the application object connects to the display. Where Qt reaches no
// display at all (DISPLAY or WAYLAND_DISPLAY set, but nothing listens there, or access is
// refused), its platform plugins say why and Qt aborts; with the guard the program ends
// instead with one clear message, the reasons Qt gave, and StartOptions::kExitFailed. The
// warnings Qt gives on the way to a display that works are passed on unchanged when the guard
// goes. One guard at a time, on the main thread.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace shell {

class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The message for a start that reached no display, with Qt's reasons and the variables
    // that named the displays.
    static QString FailureText(const QStringList& reasons, const QString& display,
                               const QString& waylandDisplay);

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous;
};

} // namespace shell
