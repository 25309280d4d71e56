// SPDX-License-Identifier: MIT
// The tray program's command line: what it runs, prints or refuses, for arguments and an
// environment given by each case.

#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Action = shell::StartOptions::Action;
using Environment = std::map<std::string, QString>;

// Feeds argument lists and made-up environments to ReadCommandLine and checks the decision it
// returns: run, print or refuse, with an exit code and a text. The environment is passed in as a
// lookup function, so the cases depend on no real variables and on no display. Read puts the
// program name in front, as in a real argument list, and answers lookups from the case's map. The
// first test goes through a table of decisions, and the second checks the call client values kept
// for the run.
shell::StartOptions Read(const QStringList& args, const Environment& environment) {
    return shell::ReadCommandLine(QStringList{QStringLiteral("tlx27n-controller")} + args,
                                  [&environment](const char* name) {
                                      const auto it = environment.find(name);
                                      // A variable that is not set reads as an empty string, so
                                      // the parser sees no difference between unset and empty.
                                      return it == environment.end() ? QString() : it->second;
                                  });
}

// The three surroundings a start can meet: an X display, a Wayland display, or neither.
const Environment kX11 = {{"DISPLAY", QStringLiteral(":0")}};
const Environment kWayland = {{"WAYLAND_DISPLAY", QStringLiteral("wayland-0")}};
const Environment kNone = {};

TEST(CommandLine, RunsPrintsOrRefuses) {
    // Exit code 2 stands for a wrong argument and 1 for a display that cannot be used. Help and
    // version are printed with kNone, so they must not depend on a display. A start with kNone
    // still runs if a platform without a display is chosen or an X display is named by option.
    // Asking for xcb with only Wayland present is refused, so the display has to fit the platform
    // asked for.
    const struct {
        const char* what;
        QStringList args;
        Environment environment;
        Action action;
        int exitCode;
        bool show;
        // A null pointer here demands an empty text, so a plain start that printed something would
        // fail.
        const char* textHas; // part of the text printed, or nothing printed
    } cases[] = {
        {"plain start on X", {}, kX11, Action::Run, 0, false, nullptr},
        {"plain start on Wayland", {}, kWayland, Action::Run, 0, false, nullptr},
        {"--show", {"--show"}, kX11, Action::Run, 0, true, nullptr},
        {"Qt's options are left to Qt",
         {"-platform", "offscreen", "-style", "Fusion", "-reverse"},
         kNone,
         Action::Run,
         0,
         false,
         nullptr},
        {"a platform from the environment",
         {},
         {{"QT_QPA_PLATFORM", QStringLiteral("offscreen")}},
         Action::Run,
         0,
         false,
         nullptr},
        {"an X display named on the command line",
         {"-display", ":1"},
         kNone,
         Action::Run,
         0,
         false,
         nullptr},
        {"--help without a display", {"--help"}, kNone, Action::Print, 0, false, "--show"},
        {"-h", {"-h"}, kNone, Action::Print, 0, false, "--version"},
        {"--version without a display",
         {"--version"},
         kNone,
         Action::Print,
         0,
         false,
         "tlx27n-controller " TLX27N_VERSION "\n"},
        {"an unknown option", {"--bogus"}, kX11, Action::Refuse, 2, false, "'bogus'"},
        {"an unknown short option", {"-x"}, kX11, Action::Refuse, 2, false, "'x'"},
        {"a Qt option without its value",
         {"-platform"},
         kX11,
         Action::Refuse,
         2,
         false,
         "'-platform'"},
        {"an argument", {"file.txt"}, kX11, Action::Refuse, 2, false, "'file.txt'"},
        {"a call client named", {"--call-client", "baresip"}, kX11, Action::Run, 0, false, nullptr},
        {"a call client that does not exist",
         {"--call-client", "teams"},
         kX11,
         Action::Refuse,
         2,
         false,
         "skype or baresip"},
        {"a softphone control port on loopback",
         {"--softphone-control", "127.0.0.1:5555"},
         kX11,
         Action::Run,
         0,
         false,
         nullptr},
        {"a softphone control port on another host",
         {"--softphone-control", "192.0.2.7:4444"},
         kX11,
         Action::Refuse,
         2,
         false,
         "'192.0.2.7:4444' is refused"},
        {"--help names the call client options",
         {"--help"},
         kNone,
         Action::Print,
         0,
         false,
         "--softphone-control"},
        {"no display at all", {}, kNone, Action::Refuse, 1, false, "DISPLAY"},
        {"X named without an X display",
         {"-platform", "xcb"},
         kWayland,
         Action::Refuse,
         1,
         false,
         "no display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const shell::StartOptions options = Read(c.args, c.environment);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.exitCode, c.exitCode);
        EXPECT_EQ(options.show, c.show);
        // Only a part of the text is compared, which leaves the rest of the wording free to
        // change.
        if (c.textHas) {
            EXPECT_TRUE(options.text.contains(QString::fromUtf8(c.textHas)))
                << options.text.toStdString();
        } else {
            EXPECT_TRUE(options.text.isEmpty()) << options.text.toStdString();
        }
        // Refusals begin with the program's name, as is usual for messages in a terminal.
        if (c.action == Action::Refuse) {
            EXPECT_TRUE(options.text.startsWith(QStringLiteral("tlx27n-controller: ")));
        }
    }
}

// The client name is accepted in any mix of capitals and kept in lower case, so BareSIP becomes
// baresip, while a socket path is kept as given. Without the options both fields stay empty, which
// is how a missing choice can be told from one that was made.
TEST(CommandLine, TheCallClientChoiceIsKeptForTheRun) {
    const shell::StartOptions chosen = Read(
        {"--call-client", "BareSIP", "--softphone-control", "/run/user/1000/baresip.sock"}, kX11);
    EXPECT_EQ(chosen.action, Action::Run);
    EXPECT_EQ(chosen.callClient, QStringLiteral("baresip"));
    EXPECT_EQ(chosen.softphoneControl, QStringLiteral("/run/user/1000/baresip.sock"));
    const shell::StartOptions plain = Read({}, kX11);
    EXPECT_TRUE(plain.callClient.isEmpty()) << "the profile's choice stands";
    EXPECT_TRUE(plain.softphoneControl.isEmpty());
}

} // namespace
