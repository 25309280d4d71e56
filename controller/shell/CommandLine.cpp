// SPDX-License-Identifier: MIT
#include "shell/CommandLine.h"

#include "calls/CallClient.h"
#include "softphone/SoftphoneAddress.h"

#include <QCommandLineParser>

namespace shell {
namespace {

// Turns the program's argument list into a StartOptions that tells the caller to run, to print a
// text or to refuse the start. The parser first learns the program's own options and then Qt's,
// and the checks follow in a fixed order: parse errors, help, version, stray arguments, option
// values and last the display. The first check that applies decides the result. Nothing here
// prints, ends the process or reads the environment by itself; variables come through the function
// passed in.
constexpr const char* kProgram = "tlx27n-controller";

// The options of QGuiApplication and QApplication that take a value, and those that do not.
constexpr const char* kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "display",    "geometry",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "style",  "stylesheet", "session",
    "qmljsdebugger"};
// A name must stand in the right list: an option with a value listed here would leave its value
// behind as a positional argument, and ReadCommandLine refuses those.
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void AddQtOptions(QCommandLineParser& parser) {
    auto add = [&parser](const char* name, bool takesValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        if (takesValue) {
            // A value name is what makes QCommandLineParser expect a value after the option;
            // without one it is a plain switch.
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : kQtValueOptions) {
        add(name, true);
    }
    for (const char* name : kQtFlagOptions) {
        add(name, false);
    }
}

// Qt shows windows on X (xcb) or Wayland unless another platform is named; those two need a
// display to connect to.
bool HasDisplay(const QCommandLineParser& parser,
                const std::function<QString(const char*)>& environment) {
    // The option wins over the variable: with -platform offscreen and QT_QPA_PLATFORM=xcb the
    // platform is "offscreen", and no display is asked for.
    const QString platform = parser.isSet(QStringLiteral("platform"))
                                 ? parser.value(QStringLiteral("platform"))
                                 : environment("QT_QPA_PLATFORM");
    const bool x11 = !environment("DISPLAY").isEmpty() || parser.isSet(QStringLiteral("display"));
    if (platform.isEmpty()) {
        return x11 || !environment("WAYLAND_DISPLAY").isEmpty();
    }
    // Only a named platform that begins with "xcb" is held to an X display, so "offscreen" passes
    // with no display variable set.
    return !platform.startsWith(QLatin1String("xcb")) || x11;
}

// Adds the program's name in front and the line end behind, so callers pass the bare message. The
// fields not listed keep their defaults.
StartOptions Refuse(int exitCode, const QString& text) {
    return {StartOptions::Action::Refuse, exitCode,
            QString::fromLatin1(kProgram) + QStringLiteral(": ") + text + u'\n'};
}

} // namespace

StartOptions ReadCommandLine(const QStringList& arguments,
                             const std::function<QString(const char*)>& environment) {
    QCommandLineParser parser;
    // Qt's options are written with one dash. Without this mode "-platform" would be read as the
    // letters p, l, a and so on, each an option of its own.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("The tray program of the Morvane TLX-27N USB speakerphone: it shows the "
                       "unit's state,\nchanges its settings and keeps the computer's microphone "
                       "and speaker in step with it."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the program's version and end."));
    const QCommandLineOption show(
        QStringLiteral("show"),
        QStringLiteral("Open the control window as soon as the program knows whether a unit "
                       "is connected, even where the desktop has a tray; when the program runs "
                       "already, show its window."));
    const QCommandLineOption callClient(
        QStringLiteral("call-client"),
        QStringLiteral("The call client whose calls the unit's hook key and call indicator "
                       "follow: skype (the default) or baresip, for this run (else the "
                       "profile's CallClient)."),
        QStringLiteral("name"));
    const QCommandLineOption softphoneControl(
        QStringLiteral("softphone-control"),
        QStringLiteral("Where baresip's control port (its ctrl_tcp module) is: a loopback "
                       "address with its port, or the path of a Unix socket; for this run "
                       "(else the profile's SoftphoneControl, %1 by default).")
            .arg(QLatin1String(calls::kDefaultSoftphoneControl)),
        QStringLiteral("address"));
    parser.addOptions({help, version, show, callClient, softphoneControl});
    AddQtOptions(parser);

    // parse() only reports success or failure, where process() would print and end the program
    // itself. Since this comes first, "--help --bogus" is refused with exit code 2.
    if (!parser.parse(arguments)) {
        return Refuse(StartOptions::kExitUsage,
                      parser.errorText() + QStringLiteral("\nTry '%1 --help'.").arg(kProgram));
    }
    if (parser.isSet(help)) {
        return {StartOptions::Action::Print, 0,
                parser.helpText() +
                    QStringLiteral("\nThe manual page tlx27n-controller(1) tells more.\n")};
    }
    if (parser.isSet(version)) {
        return {StartOptions::Action::Print, 0,
                QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(TLX27N_VERSION))};
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Both texts go into one arg() call, so a "%2" inside the user's argument stays as typed;
        // chained calls would replace it.
        return Refuse(StartOptions::kExitUsage,
                      QStringLiteral("unexpected argument '%1'\nTry '%2 --help'.")
                          .arg(parser.positionalArguments().constFirst(), kProgram));
    }
    // Checked only when given, because an absent option reads as an empty string, which has to
    // pass.
    if (parser.isSet(callClient) && !calls::ParseCallClientName(parser.value(callClient))) {
        return Refuse(StartOptions::kExitUsage,
                      QStringLiteral("--call-client '%1' names no call client: skype or baresip")
                          .arg(parser.value(callClient)));
    }
    if (parser.isSet(softphoneControl)) {
        // The parsed address serves only as a check; the text as typed is what goes into the
        // result.
        const softphone::AddressResult address =
            softphone::ParseSoftphoneAddress(parser.value(softphoneControl));
        if (!address.address) {
            return Refuse(StartOptions::kExitUsage,
                          QStringLiteral("--softphone-control '%1' is refused: %2")
                              .arg(parser.value(softphoneControl), address.error));
        }
    }
    // Comes last, so a usage error gives exit code 2 even where there is no display.
    if (!HasDisplay(parser, environment)) {
        return Refuse(StartOptions::kExitFailed,
                      QStringLiteral("no display to show the program on: neither DISPLAY nor "
                                     "WAYLAND_DISPLAY is set.\nStart it in a desktop session, or "
                                     "name a platform with -platform."));
    }
    StartOptions options;
    options.show = parser.isSet(show);
    // Passed on in lower case, so later comparisons meet one spelling.
    options.callClient = parser.value(callClient).toLower();
    options.softphoneControl = parser.value(softphoneControl);
    return options;
}

} // namespace shell
