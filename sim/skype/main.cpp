// SPDX-License-Identifier: MIT
// tlx27n-skype-sim: a simulated Skype client on the session bus, or a command to one.
#include "sim/skype/SimCommands.h"
#include "sim/skype/SkypeSim.h"
#include "sim/tool/ControlChannel.h"
#include "sim/tool/ProgramMain.h"
#include "sim/tool/Text.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

using namespace tlx27n;
using sim::tool::UsageError;

// Starts a simulated client that serves the session bus, or sends one control command to such a
// client that is already running. RunProgram picks the verb. For `run`, the options are parsed
// first, the attach policy and ringer are set, the bus name is taken, and then the control socket
// opens and the event loop starts. Control requests and startup options share RunCommand, so both
// take the same words. The `ctl` verb touches neither Qt's event loop nor the bus.
const char* const kUsage =
    "usage:\n"
    "  tlx27n-skype-sim run [option...]       own com.Skype.API on the session bus until\n"
    "                                         SIGINT, SIGTERM, `quit` or the bus goes away\n"
    "  tlx27n-skype-sim ctl SOCKET COMMAND [ARG...]\n"
    "  tlx27n-skype-sim help\n"
    "  tlx27n-skype-sim --version\n";

// Follows the message of an option error and is part of the help text, so it must change together
// with ParseRunOptions.
const char* const kRunUsage =
    "options of run:\n"
    "  --ctl SOCKET                 the control socket (default:\n"
    "                               $XDG_RUNTIME_DIR/tlx27n-skype-sim.ctl)\n"
    "  --attach allow|refuse|pending  how attach requests are answered (allow)\n"
    "  --ringer NAME                the ringer device's name (Morvane TLX-27N)\n"
    "  --replace                    take com.Skype.API over from its owner\n"
    "  --verbose                    print every log line\n";

struct RunOptions {
    std::string control;
    std::vector<std::string> attach; // a control command run before serving
    std::string ringer;
    // Tells `--ringer ""`, which sets an empty name, from no option at all, which keeps the
    // default name.
    bool ringerGiven = false;
    bool replace = false;
    bool verbose = false;
};

// An empty XDG_RUNTIME_DIR counts as unset. The fallback carries the user id to keep users apart
// in the shared directory: user 1000 gets /tmp/tlx27n-skype-sim-1000.ctl.
std::string DefaultControlPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        return std::string(runtime) + "/tlx27n-skype-sim.ctl";
    }
    return "/tmp/tlx27n-skype-sim-" + std::to_string(getuid()) + ".ctl";
}

RunOptions ParseRunOptions(const std::vector<std::string>& words) {
    RunOptions options;
    options.control = DefaultControlPath();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Moves the loop's own index on, so the value is not read again as an option. The next
        // word is taken whatever it looks like: `--ctl --verbose` names a socket `--verbose`.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= words.size()) {
                throw UsageError(word + " needs a value\n" + kRunUsage);
            }
            return words[++i];
        };
        if (word == "--ctl") {
            options.control = value();
        } else if (word == "--attach") {
            options.attach = {"attach", value()};
        } else if (word == "--ringer") {
            options.ringer = value();
            options.ringerGiven = true;
        } else if (word == "--replace") {
            options.replace = true;
        } else if (word == "--verbose") {
            options.verbose = true;
        } else {
            throw UsageError("unknown option '" + word + "'\n" + kRunUsage);
        }
    }
    return options;
}

// Runs the client until a stop signal, `quit`, or the loss of the bus.
int Run(int argc, char** argv, const std::vector<std::string>& words) {
    const RunOptions options = ParseRunOptions(words);
    const int stopSignals = sim::tool::WatchStopSignals();
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    sim::skype::SkypeSim skype(bus);
    if (options.verbose) {
        // Connected before the attach command and Open, so that lines logged during startup are
        // printed too.
        QObject::connect(&skype, &sim::skype::SkypeSim::Logged, [](const QString& line) {
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        });
    }
    if (!options.attach.empty()) {
        sim::skype::RunCommand(skype, options.attach);
    }
    if (options.ringerGiven) {
        skype.SetRinger(QString::fromStdString(options.ringer));
    }
    QString error;
    if (!skype.Open(options.replace, error)) {
        throw std::runtime_error(error.toStdString());
    }
    // The library itself raises this signal when the connection drops, without a sender on the
    // bus, hence the empty service name.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), &app,
                SLOT(quit()));
    // Created after Open, so a start that fails to get the bus name throws before it sets up a
    // control socket.
    sim::tool::ControlServer control(options.control);
    QSocketNotifier controlReady(control.Fd(), QSocketNotifier::Read);
    QObject::connect(&controlReady, &QSocketNotifier::activated, [&] {
        control.Serve([&skype](const std::vector<std::string>& command) {
            return sim::skype::RunCommand(skype, command);
        });
    });
    QSocketNotifier stopReady(stopSignals, QSocketNotifier::Read);
    QObject::connect(&stopReady, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::printf("tlx27n-skype-sim: %s as %s, control %s\n", sim::skype::SkypeSim::kService,
                qPrintable(skype.UniqueName()), options.control.c_str());
    // Output to a pipe is buffered, so without the flush a waiting program would not see the line.
    std::fflush(stdout);
    const int result = app.exec();
    close(stopSignals);
    return result;
}

int Control(std::vector<std::string> words) {
    // Needs the socket and at least one command word; what remains after the socket is removed is
    // sent as the command.
    if (words.size() < 2) {
        throw UsageError(std::string(kUsage) + sim::skype::kCommandUsage);
    }
    const std::string path = words[0];
    words.erase(words.begin());
    return sim::tool::PrintReply(sim::tool::SendControl(path, words));
}

} // namespace

int main(int argc, char** argv) {
    const sim::tool::Verb help = [](const std::vector<std::string>&) {
        std::cout << kUsage << "\n" << kRunUsage << "\n" << sim::skype::kCommandUsage;
        return 0;
    };
    return sim::tool::RunProgram(
        "tlx27n-skype-sim", argc, argv,
        {{"run",
          [argc, argv](const std::vector<std::string>& words) { return Run(argc, argv, words); }},
         {"ctl", Control},
         {"help", help},
         {"--help", help}},
        kUsage);
}
