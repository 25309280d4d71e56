// SPDX-License-Identifier: MIT
#include "sim/tool/Commands.h"

#include "sim/UnitModel.h"
#include "sim/tool/Text.h"

#include <functional>
#include <map>

namespace tlx27n::sim::tool {

// Turns the words of one control command into calls on a SimUnit and returns the reply text, which
// is empty for commands that just act. RunCommand finds the handler by the first word and passes
// it the whole list, so arguments start at index 1. A handler checks and converts its words before
// it touches the unit, and bad input leaves as a UsageError with the unit unchanged. Simple state
// fields are set through Modify, while key presses, plugging, faults and messages go through the
// unit's own methods.
const char* const kCommandUsage =
    "commands:\n"
    "  status                          the unit's state\n"
    "  log [N]                         the last N reports each way (default 20)\n"
    "  clear-log\n"
    "  mic-mute | speaker-mute | hook  press the key\n"
    "  turn upright|lying              stand the unit up or lay it down (style)\n"
    "  shake\n"
    "  volume mic|speaker|third VALUE [keys]   VALUE in 1/256 dB, or -12.5dB, or silence\n"
    "  range mic|speaker|third MIN MAX         in 1/256 dB\n"
    "  host-mute mic|speaker on|off    the PC mutes the unit's audio function\n"
    "  touch-mute on|off\n"
    "  skype on|off                    the unit's Skype mode\n"
    "  audio IN OUT                    audio status bytes (format << 4 | streaming)\n"
    "  mode auto|CODE                  force a mode code into the status byte\n"
    "  setting shake|shift-sound|attenuator|fixed-style VALUE\n"
    "  version X.YY | tag TAG          what the next identify reply carries\n"
    "  reset                           reset at the unit\n"
    "  unplug | plug\n"
    "  restart TYPE|0xPPPP [MS]        go away, come back after MS as another product\n"
    "  fault KIND [ARG] [sticky] [cmd N] [kind set|get|identify]\n"
    "      KIND: no-reply, late MS, wrong-seq [BYTE], status [N], model [TAG], garbage,\n"
    "            short [LEN], unplug-on CMD, unplug-after N\n"
    "  fault clear\n"
    "  pacing on|off\n"
    "  notify TYPE [B4..B8]            send any notification\n"
    "  send BYTE...                    send any message\n"
    "  option KEY VALUE                an option of the unit's modes\n";

namespace {

using Words = std::vector<std::string>;

// The bounds count arguments without the command name in w[0], which is why one is added: Need(w,
// 2, 3, ...) accepts lists of 3 or 4 words. Handlers call it before they index into the list.
void Need(const Words& w, std::size_t least, std::size_t most, const char* usage) {
    if (w.size() < least + 1 || w.size() > most + 1) {
        throw UsageError(std::string("usage: ") + usage);
    }
}

// Number gets the limits 0 and 255, so the cast to a byte loses nothing.
uint8_t Byte(const std::string& text, const std::string& what) {
    return static_cast<uint8_t>(Number(text, 0, 255, what));
}

Channel ChannelOf(const std::string& name) {
    static const std::map<std::string, Channel> names = {
        {"mic", Channel::Microphone}, {"speaker", Channel::Speaker}, {"third", Channel::Third}};
    const auto it = names.find(name);
    if (it == names.end()) {
        throw UsageError("channel must be mic, speaker or third, not '" + name + "'");
    }
    return it->second;
}

// 1/256 dB as a number, "-12.5dB", or "silence".
int16_t LevelValue(const std::string& text) {
    if (text == "silence") {
        // The lowest value an int16_t can hold; a plain -32768 gives the same level.
        return -32768;
    }
    // The size test leaves a bare "dB" to Number below, so `number` here has at least one
    // character.
    if (text.size() > 2 && text.ends_with("dB")) {
        const std::string number = text.substr(0, text.size() - 2);
        std::size_t used = 0;
        double db = 0;
        try {
            db = std::stod(number, &used);
        } catch (const std::exception&) {
            // Zero can't equal the length of a text that isn't empty, so a failed conversion is
            // refused by the same test as trailing characters: "1.5x" uses 3 of 4 characters.
            used = 0;
        }
        if (used != number.size() || db < -127.99 || db > 127.99) {
            throw UsageError("level must be -127.99dB to 127.99dB, not '" + text + "'");
        }
        // -12.5 becomes -3200. The cast drops the fraction, so 127.99, which is 32765.44, becomes
        // 32765. The limits above keep the product inside int16_t; 128 would give 32768, one too
        // many.
        return static_cast<int16_t>(db * 256);
    }
    return static_cast<int16_t>(Number(text, -32768, 32767, "level"));
}

// Expects the fault's name in w[1], which the `fault` handler makes sure of. An optional argument
// comes right after the name, followed by the options in any order.
Fault ParseFault(const Words& w) {
    static const std::map<std::string, FaultKind> kinds = {
        {"no-reply", FaultKind::NoReply},
        {"late", FaultKind::LateReply},
        {"wrong-seq", FaultKind::WrongSequence},
        {"status", FaultKind::BadStatus},
        {"model", FaultKind::WrongModel},
        {"garbage", FaultKind::Garbage},
        {"short", FaultKind::ShortReport},
        {"unplug-on", FaultKind::UnplugOnRequest},
        {"unplug-after", FaultKind::UnplugAfterRequests}};
    const auto kind = kinds.find(w[1]);
    if (kind == kinds.end()) {
        throw UsageError("unknown fault '" + w[1] + "'");
    }
    Fault f = Fault::Of(kind->second);
    std::size_t i = 2;
    // A word that begins an option is not an argument, so `wrong-seq sticky` keeps the value that
    // Fault::Of supplied, and `model` can't be given the tag "sticky".
    const bool argument = i < w.size() && w[i] != "sticky" && w[i] != "cmd" && w[i] != "kind";
    const bool required = f.kind == FaultKind::LateReply || f.kind == FaultKind::UnplugOnRequest ||
                          f.kind == FaultKind::UnplugAfterRequests;
    if (required && !argument) {
        throw UsageError("fault " + w[1] + " needs an argument");
    }
    if (argument && f.kind == FaultKind::WrongModel) {
        f.tag = w[i++];
    } else if (argument && f.kind == FaultKind::UnplugOnRequest) {
        // Shares its field with the `cmd` option, which is read later and wins: `unplug-on 16 cmd
        // 32` ends with command 32.
        f.command = Byte(w[i++], "command");
    } else if (argument && f.kind != FaultKind::NoReply && f.kind != FaultKind::Garbage) {
        // no-reply and garbage take no argument. A stray word after them is not consumed here, so
        // the loop below refuses it as unexpected.
        f.value = static_cast<int>(Number(w[i++], 0, 600000, "fault argument"));
    }
    while (i < w.size()) {
        const std::string& word = w[i++];
        if (word == "sticky") {
            // Without this word the fault keeps the stickiness that Fault::Of gave it.
            f.sticky = true;
        } else if (word == "cmd" && i < w.size()) {
            // The size test in the condition sends a `cmd` or `kind` that ends the line to the
            // error below instead of reading past the list.
            f.command = Byte(w[i++], "command");
        } else if (word == "kind" && i < w.size()) {
            const std::string& k = w[i++];
            // The three names stand for fixed numbers and anything else must be a byte, so `kind
            // identify` and `kind 18` mean the same.
            f.requestKind = k == "set"        ? 2
                            : k == "get"      ? 3
                            : k == "identify" ? 0x12
                                              : Byte(k, "kind");
        } else {
            throw UsageError("unexpected '" + word + "' in the fault");
        }
    }
    return f;
}

// The last `most` messages each way, received first; lines go from the front when the text
// would not fit one control message.
std::string Log(const SimUnit& unit, std::size_t most) {
    constexpr std::size_t kMaxText = 60000;
    // One snapshot serves both directions, so the sizes and entries used below belong together.
    const Snapshot s = unit.Take();
    std::vector<std::string> lines;
    // Gives the index of the first entry to show: 50 entries with `most` at 20 start at 30. A
    // shorter log starts at 0, as the unsigned subtraction would otherwise wrap round.
    const auto tail = [most](const auto& log) { return log.size() > most ? log.size() - most : 0; };
    for (std::size_t i = tail(s.received); i < s.received.size(); ++i) {
        const auto& r = s.received[i];
        lines.push_back("in  conn " + std::to_string(r.connection) +
                        (r.accepted ? ": " : " (rejected): ") + Hex(r.message) + "\n");
    }
    for (std::size_t i = tail(s.sent); i < s.sent.size(); ++i) {
        lines.push_back("out to " + std::to_string(s.sent[i].recipients) + ": " +
                        Hex(s.sent[i].message) + "\n");
    }
    std::size_t first = lines.size(), size = 0;
    // Walks back from the end and keeps whole lines while they fit. Of three lines of 25000
    // characters the last two stay, since the third would make 75000. Sent messages stand last, so
    // received ones are dropped first. If the last line alone is too long, the result is empty.
    while (first > 0 && size + lines[first - 1].size() <= kMaxText) {
        size += lines[--first].size();
    }
    std::string out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        out += lines[i];
    }
    return out;
}

using Handler = std::function<std::string(SimUnit&, const Words&)>;

// Wraps an action without arguments. Extra words are refused, and the command's name alone serves
// as its usage text.
template <class F> Handler Plain(F action) {
    return [action](SimUnit& u, const Words& w) {
        Need(w, 0, 0, w[0].c_str());
        action(u);
        return std::string();
    };
}

// A command that turns something on or off.
template <class F> Handler Switch(F action) {
    return [action](SimUnit& u, const Words& w) {
        Need(w, 1, 1, (w[0] + " on|off").c_str());
        // The command's name goes along as the label for OnOff, which converts the word before the
        // action runs.
        action(u, OnOff(w[1], w[0]));
        return std::string();
    };
}

// Changes one byte of the state; the unit sends what the change calls for.
template <class Member> Handler Setting(Member member) {
    return [member](SimUnit& u, const Words& w) {
        const uint8_t v = Byte(w[2], w[1]);
        u.Modify([&](UnitState& s) { s.*member = v; });
        return std::string();
    };
}

// The table is built on the first call and shared afterwards. A new command needs an entry here
// and a line in kCommandUsage.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"status", [](SimUnit& u, const Words&) { return DescribeUnit(u); }},
        {"log",
         [](SimUnit& u, const Words& w) {
             Need(w, 0, 1, "log [N]");
             // N applies to each direction, so the largest request, 200, can show up to 400 lines.
             return Log(u, w.size() > 1 ? static_cast<std::size_t>(Number(w[1], 1, 200, "N")) : 20);
         }},
        {"clear-log", Plain([](SimUnit& u) { u.ClearLogs(); })},
        {"mic-mute", Plain([](SimUnit& u) { u.PressMicMuteKey(); })},
        {"speaker-mute", Plain([](SimUnit& u) { u.PressSpeakerMuteKey(); })},
        {"hook", Plain([](SimUnit& u) { u.PressHookKey(); })},
        {"shake", Plain([](SimUnit& u) { u.Shake(); })},
        {"reset", Plain([](SimUnit& u) { u.ResetOnUnit(); })},
        {"unplug", Plain([](SimUnit& u) { u.Unplug(); })},
        {"plug", Plain([](SimUnit& u) { u.Plug(); })},
        {"turn",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 1, "turn upright|lying");
             // Need counts words but doesn't look at them. Without this test any other word would
             // lay the unit down.
             if (w[1] != "upright" && w[1] != "lying") {
                 throw UsageError("usage: turn upright|lying");
             }
             u.Turn(w[1] == "upright" ? Orientation::Upright : Orientation::Lying);
             return std::string();
         }},
        {"volume",
         [](SimUnit& u, const Words& w) {
             Need(w, 2, 3, "volume mic|speaker|third VALUE [keys]");
             // A fourth word must be `keys`; its presence alone then becomes the last argument of
             // SetLevel.
             if (w.size() == 4 && w[3] != "keys") {
                 throw UsageError("usage: volume mic|speaker|third VALUE [keys]");
             }
             u.SetLevel(ChannelOf(w[1]), LevelValue(w[2]), w.size() == 4);
             return std::string();
         }},
        {"range",
         [](SimUnit& u, const Words& w) {
             Need(w, 3, 3, "range mic|speaker|third MIN MAX");
             // The enum value is used as an index into `levels`, so the order of Channel and of
             // that array must agree.
             const auto i = static_cast<std::size_t>(ChannelOf(w[1]));
             const int16_t low = LevelValue(w[2]), high = LevelValue(w[3]);
             // Equal ends are allowed and leave a range of one value. Both ends are then changed
             // in a single Modify call.
             if (low > high) {
                 throw UsageError("the range's minimum is above its maximum");
             }
             u.Modify([&](UnitState& s) {
                 s.levels[i].min = low;
                 s.levels[i].max = high;
             });
             return std::string();
         }},
        {"host-mute",
         [](SimUnit& u, const Words& w) {
             Need(w, 2, 2, "host-mute mic|speaker on|off");
             const Channel c = ChannelOf(w[1]);
             // ChannelOf accepts `third` as well, so it has to be turned away here.
             if (c == Channel::Third) {
                 throw UsageError("usage: host-mute mic|speaker on|off");
             }
             u.SetHostMute(c, OnOff(w[2], "host-mute"));
             return std::string();
         }},
        {"touch-mute", Switch([](SimUnit& u, bool on) { u.SetTouchMute(on); })},
        {"skype", Switch([](SimUnit& u, bool on) { u.SetSkypeMode(on); })},
        {"audio",
         [](SimUnit& u, const Words& w) {
             Need(w, 2, 2, "audio IN OUT");
             u.SetAudioStatus(Byte(w[1], "IN"), Byte(w[2], "OUT"));
             return std::string();
         }},
        {"mode",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 1, "mode auto|CODE");
             // Stays empty for `auto`, which removes a code forced earlier.
             std::optional<uint8_t> code;
             if (w[1] != "auto") {
                 code = static_cast<uint8_t>(Number(w[1], 0, 63, "mode code"));
             }
             u.Modify([&](UnitState& s) { s.forcedMode = code; });
             return std::string();
         }},
        {"setting",
         [](SimUnit& u, const Words& w) {
             Need(w, 2, 2, "setting shake|shift-sound|attenuator|fixed-style VALUE");
             static const std::map<std::string, Handler> settings = {
                 {"shake", Setting(&UnitState::shakeFunction)},
                 {"shift-sound", Setting(&UnitState::shiftSound)},
                 {"attenuator", Setting(&UnitState::attenuator)},
                 {"fixed-style", Setting(&UnitState::fixedStyle)}};
             const auto it = settings.find(w[1]);
             if (it == settings.end()) {
                 throw UsageError("unknown setting '" + w[1] + "'");
             }
             // Passes the full list on, because the inner handler finds its value at index 2.
             return it->second(u, w);
         }},
        {"version",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 1, "version X.YY");
             // The normalized form is stored, unlike the tag below, which is checked and then
             // stored as typed.
             const std::string v = model::NormalizeVersion(w[1]);
             u.Modify([&](UnitState& s) { s.version = v; });
             return std::string();
         }},
        {"tag",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 1, "tag TAG");
             model::CheckModelTag(w[1]);
             u.Modify([&](UnitState& s) { s.modelTag = w[1]; });
             return std::string();
         }},
        {"restart",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 2, "restart TYPE|0xPPPP [MS]");
             const long n = Number(w[1], 1, 0xFFFF, "type or product");
             // Numbers 1 to 4 are types and are looked up; from 5 on the number is the product
             // itself. `restart 2` therefore uses ProductOfType(2), and products 1 to 4 can't be
             // named directly.
             const auto product =
                 static_cast<uint16_t>(n <= 4 ? ProductOfType(static_cast<int>(n)) : n);
             const long ms = w.size() > 2 ? Number(w[2], 0, 600000, "MS") : 1500;
             u.Restart(product, std::chrono::milliseconds(ms));
             return std::string();
         }},
        {"fault",
         [](SimUnit& u, const Words& w) {
             // Matches exactly two words. `fault clear now` goes on to ParseFault, which refuses
             // "clear" as an unknown fault.
             if (w.size() == 2 && w[1] == "clear") {
                 u.ClearFaults();
             } else {
                 Need(w, 1, 8, "fault KIND [ARG] [sticky] [cmd N] [kind K] | fault clear");
                 u.AddFault(ParseFault(w));
             }
             return std::string();
         }},
        {"pacing", Switch([](SimUnit& u, bool on) { u.SetPacing(on); })},
        {"notify",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 6, "notify TYPE [B4..B8]");
             // Value bytes that are not given stay zero.
             Notice n{Byte(w[1], "TYPE"), {}};
             for (std::size_t i = 2; i < w.size(); ++i) {
                 // The limit of six arguments keeps the index in range: w[2] fills value[0] and
                 // w[6], the last one allowed, fills value[4].
                 n.value[i - 2] = Byte(w[i], "value byte");
             }
             u.SendNotification(n);
             return std::string();
         }},
        {"send",
         [](SimUnit& u, const Words& w) {
             Need(w, 1, 4096, "send BYTE...");
             // The whole message is collected before it is sent, so one bad byte means that
             // nothing goes out.
             std::vector<uint8_t> message;
             for (std::size_t i = 1; i < w.size(); ++i) {
                 message.push_back(Byte(w[i], "byte"));
             }
             u.SendRaw(std::move(message));
             return std::string();
         }},
        {"option",
         [](SimUnit& u, const Words& w) {
             Need(w, 2, 2, "option KEY VALUE");
             u.SetModeOption(w[1], w[2]);
             return std::string();
         }},
        {"help", [](SimUnit&, const Words&) { return std::string(kCommandUsage); }},
    };
    return handlers;
}

} // namespace

std::string RunCommand(SimUnit& unit, const std::vector<std::string>& words) {
    // Must come before the lookup, which reads words[0]; handlers rely on that word being there
    // too.
    if (words.empty()) {
        throw UsageError(std::string("no command\n") + kCommandUsage);
    }
    const auto it = Handlers().find(words[0]);
    // Both calls to Handlers return the same map, which makes the two iterators comparable.
    if (it == Handlers().end()) {
        throw UsageError("unknown command '" + words[0] + "'\n" + kCommandUsage);
    }
    return it->second(unit, words);
}

} // namespace tlx27n::sim::tool
