// SPDX-License-Identifier: MIT
// tlx27n-controller: the TLX-27N speakerphone's tray program.

#include "calls/CallClient.h"
#include "shell/CommandLine.h"
#include "shell/ControllerApp.h"
#include "shell/DisplayGuard.h"

#include <QApplication>
#include <cstdio>
#include <optional>

namespace {

// The command line is read with a core application only, which needs no display.
shell::StartOptions ReadStartOptions(int& argc, char** argv) {
    const QCoreApplication core(argc, argv);
    return shell::ReadCommandLine(QCoreApplication::arguments(),
                                  [](const char* name) { return qEnvironmentVariable(name); });
}

} // namespace

int main(int argc, char** argv) {
    const shell::StartOptions options = ReadStartOptions(argc, argv);
    if (options.action != shell::StartOptions::Action::Run) {
        std::FILE* out = options.action == shell::StartOptions::Action::Print ? stdout : stderr;
        std::fputs(options.text.toLocal8Bit().constData(), out);
        return options.exitCode;
    }
    std::optional<QApplication> application;
    {
        const shell::DisplayGuard guard; // a display that cannot be reached ends the start here
        application.emplace(argc, argv);
    }
    calls::ChooseCallClientForThisRun(options.callClient, options.softphoneControl);
    CcontrollerApp app;
    app.m_bShowAtFirstReport = options.show;
    if (!app.InitInstance()) {
        return app.ExitCode();
    }
    return QApplication::exec();
}
