// SPDX-License-Identifier: MIT
#pragma once
// Modal dialogs of the platform: message boxes and the open-file dialog, and the way a worker
// thread has the user-interface thread show them. The modal-prompt procedure around them (the
// tray menu's state while a prompt shows) is the application's, see shell/ControllerApp.h.

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <QWidget>
#include <map>
#include <type_traits>

// Message box types and answers, as the texts of the controller give them.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

namespace platform {

// Runs f on the user-interface thread and returns its result. Called from another thread it
// waits until the user-interface thread has run f, so that thread must not be waiting for the
// caller meanwhile.
template <class F> auto CallOnUiThread(F&& f) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    QCoreApplication* app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread()) {
        return f();
    }
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            app, [&] { f(); }, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Replacement texts for buttons, by answer (IDOK, IDCANCEL).
using ButtonTexts = std::map<int, QString>;

// Shows a modal message box (plain text) and returns IDOK or IDCANCEL; closing the box counts
// as its Cancel button, or as OK when it has only that. Callable from any thread; the box is
// shown on the user-interface thread.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
               const ButtonTexts& buttonTexts = {});

// What the first filter of an open-file dialog lists: the files its patterns name, or those and
// every program (a file this user may run, whatever its name: Linux programs carry no
// extension). The second is a filter of Qt's own dialog, which is then used on every desktop.
enum class FirstFilter { PatternsOnly, AndPrograms };

// Runs the open-file dialog for one existing file (links are returned as they are, not
// followed). filter: Qt's "Description (patterns);;..." list. Returns the chosen path, empty
// when cancelled. User-interface thread only.
QString OpenFileDialog(QWidget* owner, const QString& title, const QString& filter,
                       FirstFilter first = FirstFilter::PatternsOnly);

} // namespace platform
