// SPDX-License-Identifier: MIT
// tlx27nctl end to end for what runs over time or reads files: monitor, firmware info and the
// firmware update.
#include "CliFixture.h"
#include "ImageMaker.h"

#include <csignal>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace clitest;
using namespace tlx27n::sim;
namespace mk = tlx27n::mkimage;

namespace {

// Runs the tool's monitor and firmware commands against a simulated unit and checks exit codes,
// printed text and the state left in the simulator. A test first brings up the unit with
// StartUnit. Commands that end by themselves go through Run, or RunOnTerminal where a prompt has
// to be answered. Long-running ones go through Start: the test waits for a text that proves the
// command has got far enough, then makes the unit act or sends a signal, and collects the result
// with Finish. Images are generated and written below the test's scratch directory, so each path
// handed to the tool belongs to that test.
std::string WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Looks at the error stream, where the hint appears apart from the notifications on standard
// output. Tests wait for it before they make the unit act, since an event raised before the
// monitor listens could be missed. The waiting message of monitor --follow contains the same
// words, so there this check would hold before a unit is connected.
bool Ready(const std::string&, const std::string& err) {
    return err.find("Ctrl-C ends") != std::string::npos;
}

} // namespace

TEST_F(CliTest, MonitorPrintsNotificationsInWordsUntilCtrlC) {
    StartUnit();
    auto monitor = Start({"monitor"});
    ASSERT_TRUE(monitor->WaitFor(Ready)) << monitor->Err();
    Unit().PressMicMuteKey();
    // The mute set by the key just before is still on, so the status line expected for this turn
    // names both: Relax style with microphone mute.
    Unit().Turn(Orientation::Lying);
    // The level counts in steps of 1/256 dB: -3200 / 256 = -12.5, printed as -12.50 dB.
    Unit().SetLevel(Channel::Speaker, -3200);
    Unit().Shake();
    Unit().PressHookKey();
    const std::vector<std::string> expected = {
        "microphone mute key: pressed (muted)", "status: Relax style with microphone mute",
        "speaker level: -12.50 dB", "shake: Open/close TLX-27N Controller", "hook key: lifted"};
    // One press of the hook key gives two lines, lifted and then released. Waiting for the second,
    // the last event raised here, lets the earlier lines arrive before the interrupt ends the
    // monitor.
    ASSERT_TRUE(monitor->WaitFor([&](const std::string& out, const std::string&) {
        return Has(out, "hook key: released");
    })) << monitor->Out();
    monitor->Signal(SIGINT);
    const CliResult r = monitor->Finish();
    EXPECT_EQ(r.exit, 0) << r.err;
    std::size_t at = 0;
    for (const auto& text : expected) {
        // The two leading spaces and the newline tie the match to the whole text after the
        // timestamp. Searching from the previous hit makes the order count: a text that only
        // appears earlier in the output is not found.
        const auto found = r.out.find("  " + text + "\n", at);
        EXPECT_NE(found, std::string::npos) << text << " in order in\n" << r.out;
        // A missing text leaves the position alone, so the remaining ones are still looked for
        // after the last hit and get failures of their own only if they are missing too.
        at = found == std::string::npos ? at : found;
    }
    // Every line starts with a timestamp: 2026-12-18 12:30:01.123
    for (const auto& line : Lines(r.out)) {
        // The timestamp takes 23 characters and the gap after it two, hence 25. This has to be an
        // ASSERT because the index and substr calls below rely on that length.
        ASSERT_GE(line.size(), 25u) << line;
        EXPECT_EQ(line[4], '-');
        EXPECT_EQ(line[10], ' ');
        EXPECT_EQ(line[19], '.');
        EXPECT_EQ(line.substr(23, 2), "  ");
    }
}

TEST_F(CliTest, MonitorJsonIsOneObjectPerLineAndEndsOnLinkLoss) {
    StartUnit();
    auto monitor = Start({"monitor", "--json"});
    ASSERT_TRUE(monitor->WaitFor(Ready)) << monitor->Err();
    Unit().SetSkypeMode(true);
    Unit().SetAudioStatus(0x21, 0x31);
    // Audio is the later of the two changes, so once it is printed the unit can be unplugged
    // without cutting off the output this test looks at.
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "\"kind\":\"audio\"");
    })) << monitor->Out();
    Unit().Unplug();
    const CliResult r = monitor->Finish();
    EXPECT_EQ(r.exit, 8);
    EXPECT_TRUE(Has(r.err, "the link to the unit was lost")) << r.err;
    const auto lines = JsonLines(r.out);
    // At least connected, the status, audio and link-lost notifications, and end. The ASSERT also
    // keeps front() and back() from being called on an empty list.
    ASSERT_GE(lines.size(), 5u) << r.out;
    // The unit it is connected to first, the end with the failure last.
    EXPECT_EQ(lines.front()["event"].String(), "connected");
    EXPECT_EQ(lines.front()["device_type"]["id"].String(), "standard");
    EXPECT_EQ(lines.back()["event"].String(), "end");
    // The loss is reported twice: as a link-lost notification of type 255, checked at the end of
    // this test, and as the error of the closing line, whose exit field repeats the exit code 8 of
    // the process.
    EXPECT_EQ(lines.back()["error"]["id"].String(), "link-lost");
    EXPECT_EQ(lines.back()["error"]["exit"].Number(), 8);
    std::map<std::string, JsonValue> byKind;
    for (const auto& v : lines) {
        EXPECT_EQ(v["schema_version"].Number(), 1);
        if (v["event"].String() != "notification") {
            continue;
        }
        for (const char* key : {"time", "type", "value", "kind", "text"}) {
            EXPECT_EQ(v.Object().count(key), 1u) << key;
        }
        // A later notification of the same kind replaces an earlier one, so the checks below see
        // the last state reported for each kind.
        byKind[v["kind"].String()] = v;
    }
    ASSERT_EQ(byKind.count("status"), 1u) << r.out;
    EXPECT_TRUE(byKind["status"]["skype_mode"].Bool());
    EXPECT_EQ(byKind["status"]["style"]["id"].String(), "active");
    EXPECT_EQ(byKind["status"]["text"].String(), "status: Active style, Skype mode");
    EXPECT_EQ(byKind["audio"]["in"]["name"].String(), "16kHz  1ch");
    EXPECT_EQ(byKind["audio"]["in"]["id"].String(), "mono-16k");
    EXPECT_EQ(byKind["audio"]["out"]["name"].String(), "48kHz  2ch");
    EXPECT_EQ(byKind["link-lost"]["type"].Number(), 255);
}

TEST_F(CliTest, FirmwareInfoDescribesAnImageOrSaysWhyItIsRejected) {
    const std::string good =
        WriteFile(Scratch() / "good.bin", mk::MakeTlx27nFile("1.0.9", true, 5));
    mk::ImageFileSpec foreign;
    foreign.tag = mk::Tag("W55C");
    // 0x1A000 is 106496 bytes, the image size that is also expected for the good file. Only the
    // tag is set to something foreign here, so that the product is the reason reported.
    foreign.image = mk::PatternImage(0x1A000, 2);
    const std::string other = WriteFile(Scratch() / "w55c.bin", mk::MakeImageFile(foreign));
    mk::ImageFileSpec bad;
    bad.image = mk::PatternImage(0x1A000, 2);
    // Puts a fixed CRC into the header in place of one that fits the image. The message has to
    // quote this header value, in lower case, as 0xbeef.
    bad.crc = 0xBEEF;
    const std::string crc = WriteFile(Scratch() / "crc.bin", mk::MakeImageFile(bad));

    CliResult r = Run({"firmware", "info", good});
    EXPECT_EQ(r.exit, 0) << r.err;
    // For the CRC only the prefix is compared, since its value depends on the generated image. The
    // JSON check further down just requires it to fit in 16 bits.
    for (const char* line : {"Tag:      T27N", "Type:     3 (TLX-27N)", "Version:  1.0.9 (1.09)",
                             "Size:     106496 bytes (image)", "Storage:  compressed (PRX)",
                             "CRC:      0x", "Valid TLX-27N firmware image."}) {
        EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
    }
    r = Run({"firmware", "info", good, "--json"});
    auto v = ParseJson(r.out);
    ASSERT_TRUE(v) << r.out;
    EXPECT_TRUE((*v)["valid"].Bool());
    EXPECT_EQ((*v)["storage"]["id"].String(), "compressed");
    EXPECT_EQ((*v)["product"]["id"].String(), "tlx27n");
    EXPECT_EQ((*v)["version"].String(), "1.0.9");
    // The number keeps the first dot and joins the digits after it: 1.0.9 becomes 1.09, the same
    // value the text output shows in brackets.
    EXPECT_EQ((*v)["version_number"].Number(), 1.09);
    EXPECT_EQ((*v)["image_size"].Number(), 106496);
    EXPECT_EQ((*v)["type"].Number(), 3);
    EXPECT_TRUE((*v)["crc"].Number() >= 0 && (*v)["crc"].Number() <= 0xFFFF) << r.out;

    const struct {
        std::string file;
        const char* reason;
    } rejected[] = {{other, "firmware for another product (tag \"W55C\")"},
                    {crc, "CRC does not match the header's 0xbeef"},
                    {(Scratch() / "missing.bin").string(), "cannot open"}};
    for (const auto& c : rejected) {
        r = Run({"firmware", "info", c.file});
        EXPECT_EQ(r.exit, 7) << c.file;
        // Both streams are searched together, so the test does not fix which of them carries the
        // reason.
        EXPECT_TRUE(Has(r.out + r.err, c.reason)) << r.out << r.err;
    }
    // A rejected image whose header can be read still has its fields reported, here type 5 and
    // product "other", next to valid = false and the error.
    r = Run({"firmware", "info", other, "--json"});
    v = ParseJson(r.out);
    ASSERT_TRUE(v) << r.out;
    EXPECT_FALSE((*v)["valid"].Bool());
    EXPECT_EQ((*v)["type"].Number(), 5);
    EXPECT_EQ((*v)["product"]["id"].String(), "other");
    EXPECT_EQ((*v)["error"]["id"].String(), "bad-file");
    // A file too short for a header has only its size; one that cannot be read not even that.
    const std::string tiny = WriteFile(Scratch() / "tiny.bin", {1, 2, 3});
    const struct {
        std::string file;
        bool sized;
    } headless[] = {{tiny, true}, {(Scratch() / "missing.bin").string(), false}};
    for (const auto& c : headless) {
        SCOPED_TRACE(c.file);
        // With --json even a failing command has to leave a document that parses on standard
        // output, with the exit code repeated inside the error object.
        r = Run({"firmware", "info", c.file, "--json"});
        EXPECT_EQ(r.exit, 7);
        v = ParseJson(r.out);
        ASSERT_TRUE(v) << r.out;
        EXPECT_EQ((*v)["file_size"].IsNull(), !c.sized);
        for (const char* key : {"tag", "type", "product", "version", "version_number", "image_size",
                                "payload_size", "storage", "crc"}) {
            EXPECT_TRUE((*v)[key].IsNull()) << key;
        }
        EXPECT_EQ((*v)["error"]["exit"].Number(), 7);
    }
}

// Only a regular file is read as an image: anything else is refused at once, saying what it is
// (reading a FIFO would wait for a writer, reading /dev/zero would never end).
TEST_F(CliTest, FirmwareCommandsRefuseWhatIsNoRegularFileAtOnce) {
    StartUnit();
    const std::string fifo = (Scratch() / "fifo.bin").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (Scratch() / "socket.bin").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds. The structure was zeroed, so the path
    // stays terminated even if it had to be cut.
    socketPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    // Binding is what creates the socket file. Nothing listens or connects, because only the type
    // of the file matters to the commands.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const struct {
        std::string path;
        const char* said;
    } cases[] = {
        {fifo, "is a FIFO (named pipe), not a firmware image file"},
        {Scratch().string(), "is a directory, not a firmware image file"},
        {"/dev/zero", "is a character device, not a firmware image file"},
        {socketPath, "is a socket, not a firmware image file"},
    };
    // Drops what was logged while the unit started, so that the count after the loop covers just
    // the commands run here.
    Unit().ClearLogs();
    for (const auto& c : cases) {
        for (const char* command : {"info", "update"}) {
            SCOPED_TRACE(c.path + " " + command);
            const CliResult r = std::string(command) == "info"
                                    ? Run({"firmware", "info", c.path})
                                    : Run({"firmware", "update", c.path, "--yes"});
            EXPECT_EQ(r.exit, 7);
            EXPECT_TRUE(Has(r.err, c.path + " " + c.said)) << r.err;
        }
    }
    EXPECT_EQ(Received(), 0u) << "nothing was sent to the unit";
    ::close(listener);
}

TEST_F(CliTest, FirmwareUpdateRefusesWhatItMustNotInstall) {
    StartUnit(); // version 01.08
    const std::string same =
        WriteFile(Scratch() / "same.bin", mk::MakeTlx27nFile("1.08", false, 1));
    mk::ImageFileSpec foreign;
    foreign.tag = mk::Tag("J6M");
    foreign.image = mk::PatternImage(0x1A000, 2);
    const std::string other = WriteFile(Scratch() / "j6m.bin", mk::MakeImageFile(foreign));
    const std::string newer =
        WriteFile(Scratch() / "new.bin", mk::MakeTlx27nFile("1.09", false, 1));
    Unit().ClearLogs();

    // --force does not help against another product's firmware: the file is refused with exit code
    // 7, as firmware info does.
    CliResult r = Run({"firmware", "update", other, "--yes", "--force"});
    EXPECT_EQ(r.exit, 7);
    EXPECT_TRUE(Has(r.err, "another product")) << r.err;
    // The unit already runs 1.08, and an equal version counts as not older. Without --force this
    // ends with exit code 9, which concerns the unit's state and not the file.
    r = Run({"firmware", "update", same, "--yes"});
    EXPECT_EQ(r.exit, 9);
    EXPECT_TRUE(Has(r.err, "not older")) << r.err;
    // Without --yes the tool asks. The versions go to standard output and the question to the
    // error stream; any answer tested here other than a yes gives exit code 10.
    r = RunOnTerminal({"firmware", "update", newer}, "no\n");
    EXPECT_EQ(r.exit, 10);
    EXPECT_TRUE(Has(r.out, "Current firmware version: 1.08\nNew firmware version: 1.09")) << r.out;
    EXPECT_TRUE(Has(r.err, "Start update? [y/N]")) << r.err;
    r = RunOnTerminal({"firmware", "update", newer}, "\x04"); // end of input counts as no
    EXPECT_EQ(r.exit, 10);
    // An update moves the unit to its firmware-update product first, so an unchanged product shows
    // that none of the four attempts got that far.
    EXPECT_EQ(Unit().State().productId, kProductStandard);
    for (const auto& report : Unit().Take().received) {
        // The byte at index 3 is 32 in a restart request. Reports of three bytes or fewer have no
        // such byte and count as 0, which avoids reading past their end.
        EXPECT_NE(report.logical.size() > 3 ? report.logical[3] : 0, 32) << "restart sent";
    }
}

namespace {

// One run of the update command. The options are set on the unit after it has started and before
// the command runs. A case with exit code 0 goes on to the checks of the installed image, version
// and progress; any other ends after its exit code and text.
struct UpdateCase {
    const char* name;
    uint16_t product;                           // the unit's product when the update starts
    std::map<std::string, std::string> options; // faults of the firmware-update state
    int exit;
    const char* said; // a part of the output
};

} // namespace

TEST_F(CliTest, FirmwareUpdateRunsTheWholeUpdateAndSurvivesAFirstFailure) {
    const auto file = mk::MakeTlx27nFile("1.09", true, 11);
    const std::string path = WriteFile(Scratch() / "fw109.bin", file);
    tlx27n::CFirmFile firm;
    // The simulator's stored image is compared with what CFirmFile gives for the same file, not
    // with the file's own bytes, which include a header and are compressed here.
    ASSERT_EQ(firm.Load(file.data(), file.size()), 0);
    uint32_t size = 0;
    const uint8_t* image = firm.GetImage(&size);
    const std::vector<uint8_t> expected(image, image + size);

    const UpdateCase cases[] = {
        {"from the normal state", kProductStandard, {}, 0, "Restarting the unit"},
        {"from the firmware-update state",
         kProductFirmwareUpdate,
         {},
         0,
         "The unit is in its firmware-update state."},
        // Seven "not ready" answers fail the first transfer; the second one goes through.
        {"after a first failure",
         kProductNarrowBand,
         {{"firmware.not_ready", "7"}},
         0,
         "trying once more"},
        {"a unit that never acknowledges",
         kProductStandard,
         {{"firmware.refuse_information", "1"}},
         6,
         "failed to write the firmware"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        options.productId = c.product;
        options.restartDelay = std::chrono::milliseconds(200);
        StartUnit(options);
        for (const auto& [key, value] : c.options) {
            // The faults belong to a running unit, so they can only be set after StartUnit, and
            // must be in place before the update begins.
            Unit().SetModeOption(key, value);
        }
        const CliResult r = Run({"firmware", "update", path, "--yes", "--timeout", "60"});
        EXPECT_EQ(r.exit, c.exit) << r.out << r.err;
        EXPECT_TRUE(Has(r.out + r.err, c.said)) << r.out << r.err;
        // The failing case has no new version or complete image to compare, and no progress up to
        // 100.
        if (c.exit != 0) {
            continue;
        }
        EXPECT_TRUE(Has(r.out, "Firmware updated successfully: version 1.09")) << r.out;
        EXPECT_EQ(Unit().State().firmware.image, expected);
        EXPECT_EQ(Unit().State().version, "01.09");
        // Plain percentage lines (the output is no terminal), rising to 100.
        int last = 0;
        for (const auto& line : Lines(r.out)) {
            if (line.rfind("Updating firmware: ", 0) == 0) {
                // The prefix is 19 characters long, and stoi stops at the percent sign: "Updating
                // firmware: 22%" gives 22.
                const int percent = std::stoi(line.substr(19));
                // Strictly greater, so neither a repeated line nor one with 0 is accepted. This
                // also holds across both attempts of the case whose first transfer fails: the
                // second must not print lower values again.
                EXPECT_GT(percent, last) << line;
                last = percent;
            }
        }
        EXPECT_EQ(last, 100);
        // A separate command has to find the unit again after its restart and read the new version
        // from it.
        EXPECT_TRUE(Has(Run({"status"}).out, "Firmware version:   01.09"));
    }
}

TEST_F(CliTest, AUnitInItsFirmwareUpdateStateShowsOnlyWhatItCan) {
    SimOptions options;
    options.productId = kProductFirmwareUpdate;
    StartUnit(options);
    CliResult r = Run({"status", "--json"});
    EXPECT_EQ(r.exit, 0) << r.err;
    const auto v = ParseJson(r.out);
    ASSERT_TRUE(v) << r.out;
    EXPECT_EQ((*v)["device_type"]["value"].Number(), 4);
    EXPECT_EQ((*v)["device_type"]["id"].String(), "firmware-update");
    EXPECT_EQ((*v)["device_type"]["name"].String(), "firmware-update state");
    // The firmware version can still be read in this state, while the status and the USB mode are
    // null instead of showing made-up values.
    EXPECT_FALSE((*v)["firmware_version"].IsNull());
    EXPECT_TRUE((*v)["status"].IsNull());
    EXPECT_TRUE((*v)["usb_mode"].IsNull());
    r = Run({"set", "shake", "OFF"});
    EXPECT_EQ(r.exit, 9);
    EXPECT_TRUE(Has(r.err, "firmware-update state")) << r.err;

    SimOptions wide;
    wide.productId = kProductWideBand;
    StartUnit(wide);
    const std::string path = WriteFile(Scratch() / "fw.bin", mk::MakeTlx27nFile("1.09", false, 1));
    // A unit in wide band mode refuses the update with exit code 9 and keeps its product, whereas
    // the narrow band unit in the test above is updated.
    r = Run({"firmware", "update", path, "--yes"});
    EXPECT_EQ(r.exit, 9);
    EXPECT_TRUE(Has(r.err, "Wide band")) << r.err;
    EXPECT_EQ(Unit().State().productId, kProductWideBand);
}

TEST_F(CliTest, AnInterruptDoesNotStopARunningTransfer) {
    SimOptions options;
    options.restartDelay = std::chrono::milliseconds(200);
    options.pacing = true; // one report per millisecond: the transfer takes seconds
    StartUnit(options);
    const std::string path =
        WriteFile(Scratch() / "fw110.bin", mk::MakeTlx27nFile("1.10", false, 4));
    auto update = Start({"firmware", "update", path, "--yes"});
    // The signal has to land inside the transfer. The 22% line proves that it is running, and the
    // pacing leaves the larger part still to come.
    ASSERT_TRUE(update->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "Updating firmware: 22%");
    })) << update->Out()
        << update->Err();
    update->Signal(SIGINT);
    const CliResult r = update->Finish();
    // The interrupt is answered with a message only; the update runs to its end and counts as a
    // success.
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "cannot be interrupted safely")) << r.err;
    EXPECT_TRUE(Has(r.out, "Firmware updated successfully: version 1.10")) << r.out;
}

// Started without a unit, monitor --follow waits for one, and follows it through a restart in
// the other USB mode, saying so in its timestamped lines.
TEST_F(CliTest, MonitorFollowWaitsForTheUnitAndFollowsItsRestart) {
    SimOptions options;
    options.plugged = false;
    options.restartDelay = std::chrono::milliseconds(300);
    StartUnit(options);
    auto monitor = Start({"monitor", "--follow"});
    // The full sentence is compared because the shorter text in Ready would not tell waiting for a
    // unit from being connected to one.
    ASSERT_TRUE(monitor->WaitFor([](const std::string&, const std::string& err) {
        return Has(err, "Waiting for a TLX-27N; Ctrl-C ends.");
    })) << monitor->Err();
    Unit().Plug();
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "  connected: TLX-27N, Standard (stereo), firmware 01.08\n");
    })) << monitor->Out();
    // The unit comes back as another product, so following it means recognising the narrow band
    // form as the same kind of unit, not just reopening the old one.
    Unit().Restart(kProductNarrowBand, std::chrono::milliseconds(300));
    ASSERT_TRUE(monitor->WaitFor([](const std::string& out, const std::string&) {
        return Has(out, "  connected: TLX-27N, Narrow band (monaural), firmware 01.08\n");
    })) << monitor->Out();
    // SIGTERM ends the monitor as cleanly as Ctrl-C does, with exit code 0.
    monitor->Signal(SIGTERM);
    const CliResult r = monitor->Finish();
    EXPECT_EQ(r.exit, 0) << r.err;
    const auto standard = r.out.find("connected: TLX-27N, Standard");
    const auto lost = r.out.find("  link lost\n");
    const auto narrow = r.out.find("connected: TLX-27N, Narrow band");
    // A missing "link lost" gives npos, the largest value, and fails the second comparison. Both
    // connected lines were already waited for above.
    EXPECT_TRUE(standard < lost && lost < narrow) << r.out;
    for (const auto& line : Lines(r.out)) {
        EXPECT_EQ(line.substr(23, 2), "  ") << line; // after the timestamp
    }
}
