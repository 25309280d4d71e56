// SPDX-License-Identifier: MIT
// tlx27nctl --json against the simulated unit: every object holds exactly the members the manual
// page documents for its command, event or failure, with the schema and tool versions and the
// error member; the stages of a firmware update and monitor --follow across an unplug and a
// USB-mode restart, as JSON lines.
#include "CliFixture.h"
#include "ImageMaker.h"

#include <csignal>
#include <fstream>
#include <regex>
#include <set>
#include <sys/stat.h>

using namespace clitest;
using namespace tlx27n::sim;
namespace mk = tlx27n::mkimage;

namespace {

// Starts a simulated unit, runs the tool with --json and checks the JSON lines it prints.
// StartUnit comes first; Run waits for a command to finish, while Start leaves monitor running so
// that a test can act on the unit and wait for the output that follows. The lines come back parsed
// from JsonLines and go to ExpectMembers, which compares their member names with a list written as
// words in a string and looks each name up in the manual page, read once and kept by ManPage and
// JsonSection. EventMembers picks the list for a line of monitor.
const char* const kVersions = "schema_version tool_version ";
const char* const kStatusMembers =
    "present device_type firmware_version firmware_version_number status microphone_muted "
    "speaker_muted microphone_level speaker_level fixed_style shake shift_sound attenuator "
    "usb_mode errors error";
// The same list is expected for a good file, one too short for a header and a missing one, so the
// tool may not drop members it cannot fill.
const char* const kImageMembers = "file file_size valid tag type product version version_number "
                                  "image_size payload_size storage crc error";

std::set<std::string> Set(const std::string& words) {
    std::set<std::string> set;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        set.insert(w);
    }
    return set;
}

std::set<std::string> MembersOf(const JsonValue& v) {
    std::set<std::string> members;
    for (const auto& [key, value] : v.Object()) {
        members.insert(key);
    }
    return members;
}

// The manual page, and its JSON section.
const std::string& ManPage() {
    static const std::string page = [] {
        // The pattern matches a backslash and a hyphen, so usb\-mode in the source becomes
        // usb-mode before names are searched for.
        std::ifstream in(TLX27NCTL_MAN_PAGE);
        // roff writes a hyphen as \-
        return std::regex_replace(std::string{std::istreambuf_iterator<char>(in), {}},
                                  std::regex(R"(\\-)"), "-");
    }();
    return page;
}

const std::string& JsonSection() {
    static const std::string section = [] {
        // Without this heading begin is npos and substr throws, so a renamed section cannot pass
        // unnoticed. The text taken runs up to EXIT STATUS, which therefore has to come after JSON
        // OUTPUT in the page.
        const auto begin = ManPage().find(".SH JSON OUTPUT");
        return ManPage().substr(begin, ManPage().find(".SH EXIT STATUS") - begin);
    }();
    return section;
}

bool Named(const std::string& text, const std::string& word) {
    // An underscore counts as part of a word, so version is not found inside firmware_version, nor
    // error inside errors. The word goes into the pattern as it is and must hold no regex
    // characters.
    return std::regex_search(text, std::regex("\\b" + word + "\\b"));
}

// Exactly these members, each named in the manual page; the versions, and the error member of
// an object that ends a command, as they must be.
void ExpectMembers(const JsonValue& v, const std::string& members, int exit = -1) {
    // kVersions ends in a space so that the first member does not run into tool_version. The sets
    // must be equal: an extra member fails just as a missing one does.
    EXPECT_EQ(MembersOf(v), Set(kVersions + members));
    for (const std::string& m : MembersOf(v)) {
        EXPECT_TRUE(Named(JsonSection(), m)) << m << " is not in the manual page";
    }
    EXPECT_EQ(v["schema_version"].Number(), 1);
    EXPECT_FALSE(v["tool_version"].String().empty());
    // A negative exit marks a line that does not end its command; an error member in it, as in
    // unavailable, is then left to the caller.
    if (exit < 0) {
        return;
    }
    ASSERT_EQ(v.Object().count("error"), 1u);
    if (exit == 0) {
        EXPECT_TRUE(v["error"].IsNull());
        return;
    }
    const JsonValue& error = v["error"];
    EXPECT_EQ(MembersOf(error), Set("id exit message result"));
    // The exit code in the object has to agree with the one the process returned, which the
    // callers compare with the same number.
    EXPECT_EQ(error["exit"].Number(), exit);
    EXPECT_FALSE(error["message"].String().empty());
    // the ids of failures are those of the exit codes, listed with them
    EXPECT_TRUE(Named(ManPage().substr(ManPage().find(".SH EXIT STATUS")), error["id"].String()))
        << error["id"].String();
}

std::string WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The members of a monitor line, by its event and, for a notification, its kind.
std::string EventMembers(const JsonValue& line) {
    static const std::map<std::string, std::string> kinds = {
        {"level", "channel level db"},
        {"status", "byte mode_code style style_mutes_microphone rec_mic skype_mode style_lock"},
        {"mute", "mute muted"},
        {"attenuator", "on"},
        {"gesture", "function"},
        {"audio", "in out"},
        {"event", "key action"},
        {"restart", "code"},
        {"link-lost", ""},
    };
    const std::string event = line["event"].String();
    if (event == "connected") {
        return "event time device_type firmware_version firmware_version_number";
    }
    if (event == "unavailable") {
        return "event time error";
    }
    if (event == "end") {
        return "event error";
    }
    const auto kind = kinds.find(line["kind"].String());
    // An unlisted kind adds a ? that no object holds, so the comparison fails and shows the line's
    // members instead of throwing.
    return "event time type value kind text " + (kind == kinds.end() ? "?" : kind->second);
}

} // namespace

// Each row starts a new unit, sets up its fault if it has one and runs one command, which must
// print exactly one line whether it works or fails.
TEST_F(CliTest, EveryJsonObjectHoldsItsDocumentedMembers) {
    const std::string good = WriteFile(Scratch() / "good.bin", mk::MakeTlx27nFile("1.09", true, 3));
    const std::string tiny = WriteFile(Scratch() / "tiny.bin", {1, 2, 3});
    const std::string missing = (Scratch() / "missing.bin").string();
    const std::string fifo = (Scratch() / "fifo.bin").string();
    // Opening a FIFO for reading waits for a writer, and none comes here, so the update row passes
    // only if the tool turns the file down without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void()> setup;
        int exit;
        std::string members; // besides the versions
    };
    const auto unplugged = [this] { Unit().Unplug(); };
    // One command stays unanswered and the others work, so the row expects exit 5 with the full
    // member list.
    const auto noReply = [this] { Unit().AddFault(Fault::NoReply().OnlyCommand(1)); };
    const Case cases[] = {
        {"status", {"status"}, {}, 0, kStatusMembers},
        {"status, a value unread", {"status"}, noReply, 5, kStatusMembers},
        {"status, no unit", {"status"}, unplugged, 3, "present error"},
        {"get", {"get", "shake"}, {}, 0, "setting value id name error"},
        {"get, no unit", {"get", "shake"}, unplugged, 3, "error"},
        {"get, no setting", {"get", "volume"}, {}, 2, "error"},
        {"get, unreadable", {"get", "skype-indicator"}, {}, 2, "error"},
        {"set", {"set", "shake", "maximize"}, {}, 0, "setting value id name restarted error"},
        {"set, unchanged USB mode",
         {"set", "usb-mode", "standard"},
         {},
         0,
         "setting value id name restarted error"},
        {"set, refused", {"set", "attenuator", "on"}, {}, 9, "error"},
        {"set, not a value", {"set", "shake", "7"}, {}, 2, "error"},
        {"set, no terminal to ask on", {"set", "usb-mode", "narrow-band"}, {}, 10, "error"},
        {"firmware info", {"firmware", "info", good}, {}, 0, kImageMembers},
        {"firmware info, no header", {"firmware", "info", tiny}, {}, 7, kImageMembers},
        {"firmware info, no file", {"firmware", "info", missing}, {}, 7, kImageMembers},
        {"raw", {"raw", "99"}, {}, 0, "code result bytes error"},
        {"raw, unsupported", {"raw", "5"}, {}, 1, "code result bytes error"},
        {"raw, not a code", {"raw", "nine"}, {}, 2, "error"},
        {"bad option", {"status", "--bogus"}, {}, 2, "error"},
        {"unknown command", {"frobnicate"}, {}, 2, "error"},
        {"a group alone", {"firmware"}, {}, 2, "error"},
        {"version", {"--version"}, {}, 0, "error"},
        // the commands that stream end with an end line, also when they fail at once
        {"monitor, no unit", {"monitor"}, unplugged, 3, "event error"},
        {"firmware update, no file", {"firmware", "update", fifo, "--yes"}, {}, 7, "event error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit per row undoes what earlier rows did, such as the unplug or the changed shake
        // setting.
        StartUnit();
        if (c.setup) {
            c.setup();
        }
        auto args = c.args;
        // It comes after even a bad option or an unknown command, so usage errors have to be
        // reported as JSON too.
        args.push_back("--json");
        const CliResult r = Run(args);
        EXPECT_EQ(r.exit, c.exit) << r.err;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        ExpectMembers(lines[0], c.members, c.exit);
        if (lines[0].Object().count("event")) {
            EXPECT_EQ(lines[0]["event"].String(), "end");
        }
    }
}

TEST_F(CliTest, FirmwareUpdateReportsItsStagesAndProgressAsJsonLines) {
    const std::string path =
        WriteFile(Scratch() / "fw109.bin", mk::MakeTlx27nFile("1.09", true, 11));
    // Members beyond event, stage and message. A stage that is not listed makes at() throw below.
    const std::map<std::string, std::string> stages = {
        {"check", "installed_version installed_version_number new_version new_version_number"},
        {"restart", ""},
        {"transfer", "attempt"},
        {"retry", "result"},
        {"return", ""},
        {"updated", "device_type firmware_version firmware_version_number"},
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> options;
        int exit;
        std::vector<std::string> stages; // in order
    };
    // A failed transfer is tried once more: the last row has two transfers and one retry, then
    // exit 6 without return or updated.
    const Case cases[] = {
        {"in one go", {}, 0, {"check", "restart", "transfer", "return", "updated"}},
        {"once more after a failure",
         {{"firmware.not_ready", "7"}},
         0,
         {"check", "restart", "transfer", "retry", "transfer", "return", "updated"}},
        {"never acknowledged",
         {{"firmware.refuse_information", "1"}},
         6,
         {"check", "restart", "transfer", "retry", "transfer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        options.restartDelay = std::chrono::milliseconds(200);
        StartUnit(options);
        // SetModeOption acts on the unit just started, so this has to follow StartUnit.
        for (const auto& [key, value] : c.options) {
            Unit().SetModeOption(key, value);
        }
        const CliResult r = Run({"firmware", "update", path, "--yes", "--json", "--timeout", "60"});
        EXPECT_EQ(r.exit, c.exit) << r.err;
        const auto lines = JsonLines(r.out);
        ASSERT_FALSE(lines.empty());
        std::vector<std::string> seen;
        // Below zero so that a first report of 0 counts as a rise. It is not reset at a retry, so
        // the percentages must rise over the whole run and not per attempt.
        int percent = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const JsonValue& line = lines[i];
            const std::string event = line["event"].String();
            SCOPED_TRACE(event);
            if (event == "stage") {
                seen.push_back(line["stage"].String());
                ExpectMembers(line, "event stage message " + stages.at(seen.back()));
            } else if (event == "progress") {
                ExpectMembers(line, "event percent");
                EXPECT_GT(line["percent"].Number(), percent);
                percent = static_cast<int>(line["percent"].Number());
            } else {
                EXPECT_EQ(event, "end");
                EXPECT_EQ(i, lines.size() - 1);
                ExpectMembers(line, "event error", c.exit);
            }
        }
        EXPECT_EQ(seen, c.stages);
        if (c.exit == 0) {
            EXPECT_EQ(percent, 100);
            // The line before end is the updated stage. Comparing doubles exactly works because
            // the text 1.09 and the literal round to the same value.
            EXPECT_EQ(lines[lines.size() - 2]["firmware_version_number"].Number(), 1.09);
            EXPECT_EQ(lines[0]["installed_version"].String(), "01.08");
            EXPECT_EQ(lines[0]["new_version_number"].Number(), 1.09);
        } else {
            EXPECT_EQ(lines.back()["error"]["id"].String(), "rejected");
        }
    }
}

// Across a restart into the other USB mode (asked by another tlx27nctl) and an unplug, monitor
// --follow reports the lost link and the unit connected again, and the reopened unit's
// notifications still arrive; every line holds its documented members.
TEST_F(CliTest, MonitorFollowsTheUnitAcrossAUsbModeRestartAndAnUnplug) {
    SimOptions options;
    options.restartDelay = std::chrono::milliseconds(300);
    StartUnit(options);
    auto monitor = Start({"monitor", "--follow", "--json"});
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    const auto connected = [&](std::size_t n) {
        return monitor->WaitFor([&](const std::string& out, const std::string&) {
            // The whole output so far is searched, so n counts from the start of the run: 1, 2, 3.
            // The text is matched unparsed and depends on there being no space after the colon.
            return count(out, "\"event\":\"connected\"") >= n;
        });
    };
    // The monitor runs beside the test; without this wait the restart could come before it has
    // opened the unit, and the first connection would be missed.
    ASSERT_TRUE(connected(1)) << monitor->Out() << monitor->Err();

    // Confirmed by --yes, as there is no terminal to ask on; without it the table above expects
    // exit 10.
    const CliResult set = Run({"set", "usb-mode", "narrow-band", "--yes"});
    EXPECT_EQ(set.exit, 0) << set.err;
    // Unplugging before the unit is open again could merge the two lost links into one.
    ASSERT_TRUE(connected(2)) << monitor->Out();
    Unit().Unplug();
    ASSERT_TRUE(monitor->WaitFor([&](const std::string& out, const std::string&) {
        return count(out, "\"kind\":\"link-lost\"") >= 2;
    })) << monitor->Out();
    Unit().Plug();
    ASSERT_TRUE(connected(3)) << monitor->Out();
    Unit().PressHookKey();
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "\"id\":\"released\"");
    })) << monitor->Out();
    // An interrupt is the normal way to end monitor: it has to print its end line with a null
    // error and exit with 0.
    monitor->Signal(SIGINT);
    const CliResult r = monitor->Finish();
    EXPECT_EQ(r.exit, 0) << r.err;

    std::vector<std::string> events; // connections, lost links and key events, in order
    for (const auto& line : JsonLines(r.out)) {
        ExpectMembers(line, EventMembers(line), line["event"].String() == "end" ? 0 : -1);
        const std::string event = line["event"].String();
        if (event == "connected") {
            events.push_back("connected " + line["device_type"]["id"].String());
        } else if (event == "notification" && line["kind"].String() == "link-lost") {
            events.push_back("link-lost");
        } else if (event == "notification" && line["kind"].String() == "event") {
            events.push_back("event " + line["key"]["id"].String() + " " +
                             line["action"]["id"].String());
        } else if (event == "end") {
            events.push_back("end");
        }
    }
    // The unit is still narrow-band after the unplug: the mode change lasts.
    const std::vector<std::string> expected = {
        "connected standard",    "link-lost",         "connected narrow-band", "link-lost",
        "connected narrow-band", "event hook lifted", "event hook released",   "end"};
    EXPECT_EQ(events, expected) << r.out;
}

// A unit that is there but does not answer as a TLX-27N is said to be unavailable once, not at
// every look; when it answers again it is connected.
TEST_F(CliTest, MonitorFollowSaysOnceThatTheUnitCannotBeOpened) {
    SimOptions options;
    // Differs from the T27N that the tool accepts once it is set further down.
    options.modelTag = "X27N";
    StartUnit(options);
    auto monitor = Start({"monitor", "--follow", "--json"});
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "\"event\":\"unavailable\"");
    })) << monitor->Out()
        << monitor->Err();
    // Several more looks, each an identify request the unit refuses.
    Unit().ClearLogs();
    // Without these further looks the count of one at the end would prove nothing, as the monitor
    // might have looked just once.
    ASSERT_TRUE(Unit().WaitFor([](const Snapshot& s) { return s.received.size() >= 3; },
                               std::chrono::seconds(60)));
    // Changed in place, without an unplug, so the monitor has to notice it by asking again.
    Unit().Modify([](UnitState& s) { s.modelTag = "T27N"; });
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "\"event\":\"connected\"");
    })) << monitor->Out();
    monitor->Signal(SIGINT);
    const CliResult r = monitor->Finish();
    EXPECT_EQ(r.exit, 0) << r.err;
    std::size_t unavailable = 0;
    for (const auto& line : JsonLines(r.out)) {
        ExpectMembers(line, EventMembers(line), line["event"].String() == "end" ? 0 : -1);
        if (line["event"].String() == "unavailable") {
            ++unavailable;
            // ExpectMembers was called with -1 for this line, so its error is checked here.
            EXPECT_EQ(line["error"]["id"].String(), "failed");
            EXPECT_TRUE(Has(line["error"]["message"].String(), "could not be opened"));
        }
    }
    EXPECT_EQ(unavailable, 1u) << r.out;
}
