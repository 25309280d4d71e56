#pragma once
// SPDX-License-Identifier: MIT
// The tray program's command line, read before anything needs a display: --help and --version
// answer without one, an unknown option is refused, and a start without any display to show
// the program on ends with a message instead of an abort inside Qt. Qt's own options (-platform,
// -display, -style ...) are accepted and left for QApplication.

#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

struct StartOptions {
    enum class Action {
        Run,    // start the program
        Print,  // print text on standard output and end with exitCode (--help, --version)
        Refuse, // print text on standard error and end with exitCode
    };
    static constexpr int kExitFailed = 1; // nothing to show the program on
    static constexpr int kExitUsage = 2;  // an unknown option or a missing value

    Action action = Action::Run;
    int exitCode = 0;
    QString text;
    bool show = false; // --show: open the control window at the first presence report, or
                       // the running instance's
    // --call-client: "skype" or "baresip", empty when not given (the profile's choice stands).
    QString callClient{};
    // --softphone-control: the softphone's control port, empty when not given.
    QString softphoneControl{};
};

// arguments: the whole command line, the program first. environment(name): the value of an
// environment variable, empty when unset.
StartOptions ReadCommandLine(const QStringList& arguments,
                             const std::function<QString(const char*)>& environment);

} // namespace shell
