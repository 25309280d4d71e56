// SPDX-License-Identifier: MIT
#include "sim/skype/SimCommands.h"

#include "sim/skype/SkypeSim.h"
#include "sim/tool/Text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace tlx27n::sim::skype {

// Shown when no command or an unknown one is given. It is separate from the table in Handlers(),
// so a new command has to be added in both places.
const char* const kCommandUsage =
    "commands:\n"
    "  status                        the service, the attach answer, clients, calls, faults\n"
    "  attach allow|refuse|pending   how attach requests are answered (pending: not yet;\n"
    "                                allow or refuse later answers the waiting ones)\n"
    "  ring-in [pstn|p2p] [HANDLE]   an incoming call rings; prints its id\n"
    "  ring-out [pstn|p2p] [HANDLE]  the user places a call: routing, then ringing; its id\n"
    "  answer ID                     the far end answers (in progress)\n"
    "  hangup ID [STATUS]            the far end ends the call (default: FINISHED, a ringing\n"
    "                                incoming call MISSED, a ringing outgoing call REFUSED)\n"
    "  hold ID [local|remote]        the call is held (ONHOLD, LOCALHOLD, REMOTEHOLD)\n"
    "  resume ID                     the call goes on (in progress)\n"
    "  set-status ID STATUS          any status word, e.g. BUSY or WAITING_REDIAL_COMMAND\n"
    "  ringer [NAME...]              the ringer device's name (empty without NAME)\n"
    "  fault [sticky] KIND [MS] [COMMAND...]\n"
    "      the next command starting with COMMAND (any command without) is answered with\n"
    "      KIND: error (an ERROR line), dbus-error, no-reply, late MS, hold (until\n"
    "      release); sticky: every matching command, until fault clear\n"
    "  fault clear\n"
    "  release                       send the answers that hold faults keep back\n"
    "  option list-ended on|off      SEARCH ACTIVECALLS also lists ended calls\n"
    "  option notify-waits on|off    wait for each client's answer to Notify\n"
    "  notify LINE...                send any notification to the attached clients\n"
    "  service off|on                give com.Skype.API up (as if quitting) or take it again\n"
    "  log [N]                       the last N (20) lines: <- commands, -> answers,\n"
    "                                => notifications, -- events\n"
    "  clear-log\n"
    "  quit\n";

namespace {

using Words = std::vector<std::string>;
using tool::UsageError;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Joins with single spaces, whatever spacing the words had before. When `from` is past the last
// word the result is empty, which `ringer` uses to clear the name and `fault` to match any
// command.
QString Joined(const Words& w, std::size_t from) {
    QStringList words;
    for (std::size_t i = from; i < w.size(); ++i) {
        words << Q(w[i]);
    }
    return words.join(u' ');
}

// `least` and `most` count the arguments without the command's name, which is w[0]; hence the + 1.
// Need(w, 1, 2, ...) accepts two or three words in all.
void Need(const Words& w, std::size_t least, std::size_t most, const char* usage) {
    if (w.size() < least + 1 || w.size() > most + 1) {
        throw UsageError(std::string("usage: ") + usage);
    }
}

// The limits are those of a positive int32_t, which the cast relies on. Calls that have ended are
// still found, so their status can be changed too. Callers may use the id without testing for an
// unknown call again.
int32_t CallId(SkypeSim& sim, const std::string& text) {
    const auto id = static_cast<int32_t>(tool::Number(text, 1, 0x7fffffff, "call id"));
    if (!sim.FindCall(id)) {
        throw UsageError("no call " + text);
    }
    return id;
}

// Checks the form of the word and not its meaning: BUSY and an invented WORD_2 pass, busy and
// 2BUSY don't. The result of SetStatus can be ignored, because CallId has already thrown for an
// unknown call.
void ChangeStatus(SkypeSim& sim, const std::string& id, const QString& status) {
    static const QRegularExpression word(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!word.match(status).hasMatch()) {
        throw UsageError("a status is a word in capitals, not '" + status.toStdString() + "'");
    }
    sim.SetStatus(CallId(sim, id), status);
}

// The arguments go by position, so a handle can be given only after the kind: `ring-in p2p anna`
// works, but `ring-in anna` is rejected as a wrong kind. Without arguments it is a PSTN call with
// echo123.
std::string Ring(SkypeSim& sim, const Words& w, bool incoming) {
    Need(w, 0, 2, incoming ? "ring-in [pstn|p2p] [HANDLE]" : "ring-out [pstn|p2p] [HANDLE]");
    const std::string kind = w.size() > 1 ? w[1] : "pstn";
    if (kind != "pstn" && kind != "p2p") {
        throw UsageError("a call is pstn or p2p, not '" + kind + "'");
    }
    const QString partner = w.size() > 2 ? Q(w[2]) : QStringLiteral("echo123");
    return std::to_string(sim.Ring(incoming, kind == "p2p", partner)) + "\n";
}

std::string Hangup(SkypeSim& sim, const Words& w) {
    Need(w, 1, 2, "hangup ID [STATUS]");
    // CallId throws for an unknown id, so the pointer can be dereferenced here.
    const SimCall& call = *sim.FindCall(CallId(sim, w[1]));
    QString status = QStringLiteral("FINISHED");
    if (w.size() > 2) {
        status = Q(w[2]);
    } else if (call.status == QLatin1String("RINGING")) {
        status = call.type.startsWith(QLatin1String("INCOMING")) ? QStringLiteral("MISSED")
                                                                 : QStringLiteral("REFUSED");
    }
    ChangeStatus(sim, w[1], status);
    return {};
}

std::string Hold(SkypeSim& sim, const Words& w) {
    Need(w, 1, 2, "hold ID [local|remote]");
    const std::string how = w.size() > 2 ? w[2] : "";
    if (how != "" && how != "local" && how != "remote") {
        throw UsageError("hold is local or remote, not '" + how + "'");
    }
    ChangeStatus(sim, w[1],
                 how.empty()      ? QStringLiteral("ONHOLD")
                 : how == "local" ? QStringLiteral("LOCALHOLD")
                                  : QStringLiteral("REMOTEHOLD"));
    return {};
}

// Reads the words from left to right with `i` as the position. For `fault sticky late 500 GET
// CALL`, `sticky` moves it to 2, `late` to 3 and the delay to 4, and the rest becomes the prefix
// "GET CALL".
SimFault ParseFault(const Words& w) {
    static const std::map<std::string, SimFault::Kind> kinds = {
        {"error", SimFault::Kind::Error},
        {"dbus-error", SimFault::Kind::DBusError},
        {"no-reply", SimFault::Kind::NoReply},
        {"late", SimFault::Kind::Late},
        {"hold", SimFault::Kind::Hold}};
    SimFault fault;
    std::size_t i = 1;
    if (i < w.size() && w[i] == "sticky") {
        fault.sticky = true;
        ++i;
    }
    // A missing kind is treated like an unknown one, so a bare `fault` or `fault sticky` also ends
    // in the usage text.
    const auto kind = i < w.size() ? kinds.find(w[i]) : kinds.end();
    if (kind == kinds.end()) {
        throw UsageError(
            "usage: fault [sticky] error|dbus-error|no-reply|late MS|hold [COMMAND...]");
    }
    fault.kind = kind->second;
    ++i;
    // Late alone takes a number. After the other kinds a number would become part of the command
    // prefix.
    if (fault.kind == SimFault::Kind::Late) {
        if (i >= w.size()) {
            throw UsageError("fault late needs its delay in ms");
        }
        fault.delayMs = static_cast<int>(tool::Number(w[i++], 0, 600000, "delay"));
    }
    // With no words left the prefix is empty, and every command starts with an empty prefix.
    fault.prefix = Joined(w, i);
    return fault;
}

std::string Status(SkypeSim& sim) {
    // Indexed by the enum's value, so the names must stay in the order of AttachPolicy. The array
    // `kinds` below depends on SimFault::Kind in the same way.
    static const char* const policies[] = {"allow", "refuse", "pending"};
    QStringList lines;
    lines << QStringLiteral("service: ") + SkypeSim::kService +
                 (sim.OwnsService() ? QStringLiteral(" owned as ") + sim.UniqueName()
                                    : QStringLiteral(" not owned"));
    lines << QStringLiteral("attach: ") + policies[static_cast<int>(sim.Policy())];
    lines << QStringLiteral("ringer: ") + sim.Ringer();
    for (const QString& client : sim.AttachedClients()) {
        lines << QStringLiteral("client: ") + client;
    }
    for (const SimCall& call : sim.Calls()) {
        // The three texts go into one arg() call, which fills their places in a single pass. A
        // partner handle that contains something like %1 is therefore printed as it is.
        lines << QStringLiteral("call: %1 %2 %3 %4")
                     .arg(call.id)
                     .arg(call.type, call.status, call.partner);
    }
    static const char* const kinds[] = {"error", "dbus-error", "no-reply", "late", "hold"};
    for (const SimFault& fault : sim.Faults()) {
        // The prefix is free text and is filled in last, so a % sequence in it can't be taken for
        // a later argument's place.
        lines << QStringLiteral("fault: %1%2 %3 %4")
                     .arg(fault.sticky ? QStringLiteral("sticky ") : QString())
                     .arg(QString::fromLatin1(kinds[static_cast<int>(fault.kind)]))
                     .arg(fault.delayMs)
                     .arg(fault.prefix);
    }
    lines << QStringLiteral("option: list-ended %1, notify-waits %2")
                 .arg(sim.Behaviour().listEndedCalls ? "on" : "off")
                 .arg(sim.Behaviour().notifyWaits ? "on" : "off");
    return (lines.join(u'\n') + u'\n').toStdString();
}

using Handler = std::function<std::string(SkypeSim&, const Words&)>;

// Built at the first call and shared from then on. Each handler gets all the words, with the
// command's name at index 0, and is responsible for checking their number itself.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"status",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 0, 0, "status");
             return Status(sim);
         }},
        {"attach",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 1, 1, "attach allow|refuse|pending");
             static const std::map<std::string, AttachPolicy> policies = {
                 {"allow", AttachPolicy::Allow},
                 {"refuse", AttachPolicy::Refuse},
                 {"pending", AttachPolicy::Pending}};
             const auto it = policies.find(w[1]);
             if (it == policies.end()) {
                 throw UsageError("attach is allow, refuse or pending, not '" + w[1] + "'");
             }
             sim.SetAttachPolicy(it->second);
             return std::string();
         }},
        {"ring-in", [](SkypeSim& sim, const Words& w) { return Ring(sim, w, true); }},
        {"ring-out", [](SkypeSim& sim, const Words& w) { return Ring(sim, w, false); }},
        {"answer",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 1, 1, "answer ID");
             // Neither this nor `resume` looks at the current status, so a test can put a call in
             // progress from any state, even after it has ended.
             ChangeStatus(sim, w[1], QStringLiteral("INPROGRESS"));
             return std::string();
         }},
        {"hangup", &Hangup},
        {"hold", &Hold},
        {"resume",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 1, 1, "resume ID");
             ChangeStatus(sim, w[1], QStringLiteral("INPROGRESS"));
             return std::string();
         }},
        {"set-status",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 2, 2, "set-status ID STATUS");
             ChangeStatus(sim, w[1], Q(w[2]));
             return std::string();
         }},
        {"ringer",
         [](SkypeSim& sim, const Words& w) {
             // Takes any number of words, so a device name with spaces needs no quoting, and no
             // word at all sets an empty name.
             sim.SetRinger(Joined(w, 1));
             return std::string();
         }},
        {"fault",
         [](SkypeSim& sim, const Words& w) {
             // Only the exact two words clear the faults. With anything after it, `clear` reaches
             // ParseFault, which doesn't know it as a kind and throws.
             if (w.size() == 2 && w[1] == "clear") {
                 sim.ClearFaults();
             } else {
                 sim.AddFault(ParseFault(w));
             }
             return std::string();
         }},
        {"release",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 0, 0, "release");
             // Prints how many answers went out; 0 means that none were held.
             return std::to_string(sim.ReleaseHeld()) + "\n";
         }},
        {"option",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 2, 2, "option list-ended|notify-waits on|off");
             // The switch is parsed before the option's name is checked, so the name serves here
             // as the label for OnOff.
             const bool on = tool::OnOff(w[2], w[1]);
             if (w[1] == "list-ended") {
                 sim.Behaviour().listEndedCalls = on;
             } else if (w[1] == "notify-waits") {
                 sim.Behaviour().notifyWaits = on;
             } else {
                 throw UsageError("unknown option '" + w[1] + "'");
             }
             return std::string();
         }},
        {"notify",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 1, 1000, "notify LINE...");
             // The line isn't checked, and no call changes with it: a test can announce a status
             // that differs from what GET CALL answers.
             sim.Notify(Joined(w, 1));
             return std::string();
         }},
        {"service",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 1, 1, "service off|on");
             if (!tool::OnOff(w[1], "service")) {
                 sim.ReleaseService();
                 return std::string();
             }
             QString error;
             // Switching on a service that is already owned does nothing, so the attached clients
             // stay. A failure to take the name is passed on as a UsageError with the simulator's
             // own text.
             if (!sim.OwnsService() && !sim.TakeService(error)) {
                 throw UsageError(error.toStdString());
             }
             return std::string();
         }},
        {"log",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 0, 1, "log [N]");
             const int count =
                 w.size() > 1 ? static_cast<int>(tool::Number(w[1], 1, 10000, "N")) : 20;
             const QStringList lines = sim.Log(count);
             // An empty log gives empty text and not a lone line break.
             return lines.isEmpty() ? std::string() : (lines.join(u'\n') + u'\n').toStdString();
         }},
        {"clear-log",
         [](SkypeSim& sim, const Words& w) {
             Need(w, 0, 0, "clear-log");
             sim.ClearLog();
             return std::string();
         }},
        {"quit",
         [](SkypeSim&, const Words& w) {
             Need(w, 0, 0, "quit");
             // Queued, so that the handler returns first and the application quits once the event
             // loop gets to the call.
             QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                       Qt::QueuedConnection);
             return std::string();
         }},
    };
    return handlers;
}

} // namespace

std::string RunCommand(SkypeSim& sim, const std::vector<std::string>& words) {
    if (words.empty()) {
        // An empty command counts as an error and not as a request for help, so the usage text
        // arrives in the exception.
        throw UsageError(kCommandUsage);
    }
    const auto it = Handlers().find(words[0]);
    if (it == Handlers().end()) {
        throw UsageError("unknown command '" + words[0] + "'\n" + kCommandUsage);
    }
    return it->second(sim, words);
}

} // namespace tlx27n::sim::skype
