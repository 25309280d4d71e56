// SPDX-License-Identifier: MIT
// tlx27nctl against the simulated unit: status, get/set, raw, help, and the failures a user
// meets (no unit, no permission, timeouts, rejected replies, bad usage).
#include "CliFixture.h"
#include "ImageMaker.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;
using namespace tlx27n::sim;

namespace {

// Each entry serves twice: split by Words into arguments, and whole as the text expected in the
// help. "firmware info" is thus two arguments but one name.
const std::vector<std::string> kCommands = {
    "status", "get", "set", "monitor", "firmware info", "firmware update", "raw"};

// Splits at white space without any quoting, so it suits only commands whose arguments hold no
// spaces.
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    std::istringstream in(command);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

} // namespace

TEST_F(CliTest, StatusShowsTheUnitAsTextAndAsJson) {
    StartUnit();
    // Levels are current, minimum and maximum in steps of 1/256 dB, microphone first: -5120 / 256
    // = -20 dB and -10240 / 256 = -40 dB. The speaker's -32768 stands for silence, not for -128
    // dB. A shiftSound of 1 means OFF.
    Unit().Modify([](UnitState& s) {
        s.fixedStyle = 0x11;
        s.skypeMode = true;
        s.speakerMuted = true;
        s.levels[0] = {-5120, -10240, 0};
        s.levels[1] = {-32768, -12800, 256};
        s.shakeFunction = 0x10;
        s.shiftSound = 1;
    });
    const CliResult text = Run({"status"});
    EXPECT_EQ(text.exit, 0) << text.err;
    for (const char* line :
         {"Unit:               TLX-27N, Standard (stereo)", "Firmware version:   01.08",
          "Style:              Relax style", "Skype mode:         on", "Style lock:         on",
          "Microphone mute:    off", "Speaker mute:       on",
          "Microphone level:   -20.00 dB (range -40.00 dB to 0.00 dB)",
          "Speaker level:      silent (range -50.00 dB to 1.00 dB)",
          "Fixed style:        Relax style", "Shake:              Maximize audio level",
          "Style-shift sound:  OFF", "Attenuator:         OFF (not available in this style)",
          "USB mode:           Standard (stereo)"}) {
        // The newline added to each expected line pins its end, so a value followed by further
        // text does not match.
        EXPECT_TRUE(Has(text.out, std::string(line) + "\n")) << line << "\n" << text.out;
    }

    const CliResult json = Run({"status", "--json"});
    EXPECT_EQ(json.exit, 0) << json.err;
    // The whole status is one line of JSON, so a script can read it line by line.
    EXPECT_EQ(Lines(json.out).size(), 1u);
    const auto v = ParseJson(json.out);
    ASSERT_TRUE(v) << json.out;
    EXPECT_TRUE((*v)["present"].Bool());
    // The device type and the USB mode number the same thing differently: this standard unit has 1
    // here and 2 under usb_mode, while both give the id "standard".
    EXPECT_EQ((*v)["device_type"]["value"].Number(), 1);
    EXPECT_EQ((*v)["device_type"]["id"].String(), "standard");
    EXPECT_EQ((*v)["firmware_version"].String(), "01.08");
    EXPECT_EQ((*v)["firmware_version_number"].Number(), 1.08);
    EXPECT_EQ((*v)["status"]["style"]["name"].String(), "Relax style");
    EXPECT_EQ((*v)["status"]["style"]["id"].String(), "relax");
    EXPECT_TRUE((*v)["status"]["skype_mode"].Bool());
    EXPECT_TRUE((*v)["status"]["style_lock"].Bool());
    EXPECT_FALSE((*v)["microphone_muted"].Bool());
    EXPECT_TRUE((*v)["speaker_muted"].Bool());
    EXPECT_EQ((*v)["microphone_level"]["db"].Number(), -20);
    EXPECT_EQ((*v)["microphone_level"]["min_db"].Number(), -40);
    // Silence has no decibel value, so JSON gives null where the text says "silent"; the range
    // next to it is still given.
    EXPECT_TRUE((*v)["speaker_level"]["db"].IsNull()); // silence
    EXPECT_EQ((*v)["speaker_level"]["max"].Number(), 256);
    EXPECT_EQ((*v)["fixed_style"]["value"].Number(), 0x11) << json.out;
    EXPECT_EQ((*v)["fixed_style"]["id"].String(), "relax");
    EXPECT_EQ((*v)["shake"]["name"].String(), "Maximize audio level");
    EXPECT_EQ((*v)["shake"]["id"].String(), "maximize");
    EXPECT_EQ((*v)["shift_sound"]["name"].String(), "OFF");
    EXPECT_FALSE((*v)["attenuator"]["available"].Bool());
    EXPECT_EQ((*v)["usb_mode"]["value"].Number(), 2);
    EXPECT_EQ((*v)["usb_mode"]["id"].String(), "standard");
    // Both fields are there on success too: "errors" is an empty object and "error" is null. The
    // test of the unit's failures below shows them filled.
    EXPECT_TRUE((*v)["errors"].Object().empty());
    EXPECT_TRUE((*v)["error"].IsNull());
}

TEST_F(CliTest, StatusNamesEveryNormalDeviceType) {
    struct Case {
        uint16_t product;
        const char* name;
        // Whether JSON gives a usb_mode. For the wide band unit it is null, although the text
        // still prints a name on that line.
        bool usbValue;
    };
    const Case cases[] = {{kProductNarrowBand, "Narrow band (monaural)", true},
                          {kProductWideBand, "Wide band (dedicated recording)", false}};
    for (const auto& c : cases) {
        SimOptions options;
        options.productId = c.product;
        // StartUnit drops the previous unit before it makes the next in the same root, so only one
        // unit is there at a time.
        StartUnit(options);
        const CliResult r = Run({"status", "--json"});
        EXPECT_EQ(r.exit, 0) << r.err;
        const auto v = ParseJson(r.out);
        ASSERT_TRUE(v) << r.out;
        EXPECT_EQ((*v)["device_type"]["name"].String(), c.name);
        EXPECT_EQ((*v)["usb_mode"].IsNull(), !c.usbValue);
        EXPECT_TRUE(Has(Run({"status"}).out, std::string("USB mode:           ") + c.name));
    }
}

TEST_F(CliTest, FailuresOfTheUnitGiveTheirOwnExitCodes) {
    struct Case {
        Fault fault;
        int exit;
        const char* words;
    };
    // OnlyCommand(1) limits each fault to the request behind the style line, so one run shows both
    // a failed part and parts that were read. A missing answer gives exit code 5, a rejected one
    // 6.
    const Case cases[] = {
        {Fault::NoReply().OnlyCommand(1), 5, "no answer from the unit in time"},
        {Fault::Status().OnlyCommand(1), 6, "the unit's reply was not accepted"},
        {Fault::WrongSequence().OnlyCommand(1), 6, "the unit's reply was not accepted"},
    };
    StartUnit();
    for (const auto& c : cases) {
        Unit().AddFault(c.fault);
        const CliResult r = Run({"status"});
        EXPECT_EQ(r.exit, c.exit) << r.err;
        EXPECT_TRUE(Has(r.out, std::string("Style:              unavailable (") + c.words))
            << r.out;
        EXPECT_TRUE(Has(r.out, "Shake:              Open/close")) << r.out; // the rest is read
        // Added again so that the JSON run meets the fault even if the first run used it up;
        // ClearFaults below keeps leftovers out of the next case.
        Unit().AddFault(c.fault);
        const CliResult json = Run({"status", "--json"});
        EXPECT_EQ(json.exit, c.exit);
        const auto v = ParseJson(json.out);
        ASSERT_TRUE(v) << json.out;
        // A part that failed is null in its own place and has an entry of the same name under
        // "errors"; "error" repeats the exit code of the process.
        EXPECT_TRUE((*v)["status"].IsNull());
        EXPECT_EQ((*v)["errors"].Object().count("status"), 1u);
        EXPECT_EQ((*v)["error"]["exit"].Number(), c.exit);
        Unit().ClearFaults();
    }
}

TEST_F(CliTest, EveryCommandSaysWhenNoUnitIsConnected) {
    SimOptions options;
    options.plugged = false;
    StartUnit(options);
    const std::string image = (Scratch() / "none.bin").string();
    // One command of each kind, with valid arguments, since a usage error would end with 2 instead
    // of the 3 expected here.
    for (const auto& command : {"status", "get shake", "set shake OFF", "monitor", "raw 99"}) {
        const CliResult r = Run(Words(command));
        EXPECT_EQ(r.exit, 3) << command;
        EXPECT_TRUE(Has(r.err, "no TLX-27N is connected")) << command << ": " << r.err;
    }
    // With --json a failure still prints an object on standard output, so a script can tell the
    // cause from the id without reading the message.
    const CliResult json = Run({"status", "--json"});
    EXPECT_EQ(json.exit, 3);
    const auto v = ParseJson(json.out);
    ASSERT_TRUE(v) << json.out;
    EXPECT_FALSE((*v)["present"].Bool());
    EXPECT_EQ((*v)["error"]["id"].String(), "no-unit");
}

// FIFOs in place of an entry's files or its node hold neither the library's search nor the
// program's own look at the entries: no unit, at once.
TEST_F(CliTest, FifosUnderTheHidRootAreNoUnitAndHoldNothing) {
    // No unit is started here: the tree is built by hand, and each of the three entries has its
    // FIFO at a different place, the uevent, the report descriptor and the device node. Opening a
    // FIFO for reading normally blocks until a writer comes, and none ever does.
    const std::filesystem::path sys = Root() / "sys/class/hidraw";
    for (const char* entry : {"hidraw0", "hidraw1", "hidraw2"}) {
        std::filesystem::create_directories(sys / entry / "device");
    }
    std::filesystem::create_directories(Root() / "dev");
    ASSERT_EQ(::mkfifo((sys / "hidraw0/device/uevent").c_str(), 0600), 0);
    // These two get a regular uevent naming a device, so that their FIFO lies further along than
    // the one of hidraw0.
    for (const char* entry : {"hidraw1", "hidraw2"}) {
        std::ofstream(sys / entry / "device/uevent") << "HID_ID=0003:00002A5C:00004014\n";
    }
    ASSERT_EQ(::mkfifo((sys / "hidraw1/device/report_descriptor").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((Root() / "dev/hidraw2").c_str(), 0600), 0);
    const CliResult r = Run({"status"});
    // A program stuck on a FIFO would be killed by Finish when its time is up and give 128 + 9 =
    // 137, not 3.
    EXPECT_EQ(r.exit, 3) << r.err;
    EXPECT_TRUE(Has(r.err, "no TLX-27N is connected")) << r.err;
}

TEST_F(CliTest, ANodeWithoutPermissionIsNamedWithTheUdevRule) {
    StartUnit();
    const std::string node = Unit().NodePath().string();
    std::vector<std::string> argv = Argv({"status"});
    if (::geteuid() == 0) {
        // Root is never refused: run as nobody, with the root's files readable to others.
        std::filesystem::permissions(Scratch(), std::filesystem::perms(0755));
        // Only the owner, root, may open the node now, so the unprivileged user is refused by the
        // mode alone. The groups are cleared below so that none of root's carries over.
        ASSERT_EQ(::chmod(node.c_str(), 0600), 0);
        const std::vector<std::string> asNobody = {"/usr/bin/setpriv", "--reuid=65534",
                                                   "--regid=65534", "--clear-groups", "--"};
        // Tries the switch of user with a command that needs no unit. The test is skipped where
        // setpriv is missing or that user cannot run the program, for instance in a build
        // directory closed to others.
        std::vector<std::string> probe = asNobody;
        probe.insert(probe.end(), {TLX27NCTL_PATH, "--version"});
        if (::access(asNobody[0].c_str(), X_OK) != 0 || RunCli(probe, {}).exit != 0) {
            GTEST_SKIP() << "cannot run tlx27nctl as an unprivileged user here";
        }
        // setpriv replaces itself with the program, so the exit code and output below are those of
        // tlx27nctl. As argv[0] changes, RunCli is called directly instead of Run.
        argv.insert(argv.begin(), asNobody.begin(), asNobody.end());
    } else {
        // Mode 0 refuses even the owner of the node, as long as that is not root.
        ASSERT_EQ(::chmod(node.c_str(), 0), 0);
    }
    const CliResult r = RunCli(argv, Env());
    EXPECT_EQ(r.exit, 4) << r.err;
    EXPECT_TRUE(Has(r.err, node + " cannot be opened")) << r.err;
    EXPECT_TRUE(Has(r.err, "/usr/lib/udev/rules.d/70-tlx27n.rules, which the tlx27n package "
                           "installs"))
        << r.err;
    EXPECT_TRUE(Has(r.err, "packaging/70-tlx27n.rules")) << r.err;
    EXPECT_TRUE(Has(r.err, "/etc/udev/rules.d")) << r.err;
}

TEST_F(CliTest, SetTakesTheControllersWordsAndReadsTheValueBack) {
    struct Case {
        const char* setting;
        const char* value;
        const char* shown;
        // Looks at the simulated unit itself, so a command that prints the right words without
        // changing the unit still fails.
        std::function<bool(const UnitState&)> kept;
    };
    // Names are taken in any case, a setting may have a second name, and numbers may be decimal or
    // hexadecimal. What is printed is the one full spelling: "0x01" is shown as "Open/close
    // TLX-27N Controller".
    const Case cases[] = {
        {"shake", "maximize audio level", "Shake: Maximize audio level",
         [](const UnitState& s) { return s.shakeFunction == 0x10; }},
        {"shake-function", "OFF", "Shake: OFF",
         [](const UnitState& s) { return s.shakeFunction == 0; }},
        {"shake", "0x01", "Shake: Open/close TLX-27N Controller",
         [](const UnitState& s) { return s.shakeFunction == 1; }},
        {"shift-sound", "Off", "Style-shift sound: OFF",
         [](const UnitState& s) { return s.shiftSound == 1; }},
        {"style-shift-sound", "ON", "Style-shift sound: ON",
         [](const UnitState& s) { return s.shiftSound == 0; }},
        {"fixed-style", "RELAX STYLE", "Fixed style: Relax style",
         [](const UnitState& s) { return s.fixedStyle == 0x11; }},
        {"fixed-style", "active style", "Fixed style: Active style",
         [](const UnitState& s) { return s.fixedStyle == 0x13; }},
        {"fixed-style", "0", "Fixed style: Unfixed (auto)",
         [](const UnitState& s) { return s.fixedStyle == 0; }},
        {"skype-indicator", "talking", "Skype indicator: talking",
         [](const UnitState& s) { return s.skypeIndicator == 4; }},
    };
    StartUnit();
    for (const auto& c : cases) {
        const CliResult r = Run({"set", c.setting, c.value});
        EXPECT_EQ(r.exit, 0) << c.setting << " " << c.value << ": " << r.err;
        EXPECT_EQ(r.out, std::string(c.shown) + "\n");
        EXPECT_TRUE(Unit().WaitFor([&](const Snapshot& s) { return c.kept(s.state); }))
            << c.setting << " " << c.value;
        // The Skype indicator can be set but not read, so there is no get to compare with.
        if (std::string(c.setting) != "skype-indicator") {
            // Takes what follows the first ": ". In "Shake: OFF" that is found at 5, so the word
            // starts at 7 and is "OFF", which get prints without the setting's name.
            const std::string word =
                std::string(c.shown).substr(std::string(c.shown).find(": ") + 2);
            const CliResult get = Run({"get", c.setting});
            EXPECT_EQ(get.exit, 0) << get.err;
            EXPECT_EQ(get.out, word + "\n");
            const auto v = ParseJson(Run({"get", c.setting, "--json"}).out);
            ASSERT_TRUE(v);
            EXPECT_EQ((*v)["name"].String(), word);
        }
    }
}

TEST_F(CliTest, ValuesOutsideTheAllowedSetAreRefusedBeforeAnythingIsSent) {
    StartUnit();
    const struct {
        std::vector<std::string> args;
        const char* words;
    } cases[] = {
        {{"set", "shake", "7"}, "is not a value of shake"},
        {{"set", "fixed-style", "Relaxed"}, "is not a value of fixed-style"},
        {{"set", "attenuator", "maybe"}, "is not a value of attenuator"},
        {{"set", "skype-indicator", "10"}, "is not a value of skype-indicator"},
        {{"set", "volume", "3"}, "unknown setting \"volume\""},
        {{"get", "skype-indicator"}, "can only be set"},
        {{"raw", "99", "zz"}, "not a hexadecimal byte"},
        {{"raw", "nine"}, "not a control code"},
        {{"raw", "112"}, "firmware update FILE"},
        {{"status", "--yes"}, "does not take"},
        {{"frobnicate"}, "unknown command"},
    };
    // Starts the count afresh, so the zero at the end covers just the commands below. One check
    // after the loop is enough, since a request from any of them would still be counted.
    Unit().ClearLogs();
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.exit, 2) << c.args[0];
        EXPECT_TRUE(Has(r.err, c.words)) << r.err;
    }
    EXPECT_EQ(Received(), 0u);
}

TEST_F(CliTest, ChangesTheControllerWouldNotOfferAreRefusedUnlessForced) {
    StartUnit();
    // Skype mode bars both changes below: the fixed style by itself, and the attenuator because it
    // is not available then. Exit code 9 tells such a refusal from the 2 of a bad value.
    Unit().Modify([](UnitState& s) { s.skypeMode = true; });
    CliResult r = Run({"set", "fixed-style", "Relax style"});
    EXPECT_EQ(r.exit, 9);
    EXPECT_TRUE(Has(r.err, "Skype mode")) << r.err;
    EXPECT_EQ(Unit().State().fixedStyle, 0);

    r = Run({"set", "attenuator", "ON"});
    EXPECT_EQ(r.exit, 9);
    EXPECT_TRUE(Has(r.err, "the attenuator is not available")) << r.err;
    // Forcing skips the check of availability, and the unit takes the value. This leaves the
    // attenuator on, so the "off" further down is a real change.
    r = Run({"set", "attenuator", "ON", "--force"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(Unit().WaitFor([](const Snapshot& s) { return s.state.attenuator == 1; }));

    // With REC MIC (a recording style) the attenuator is offered.
    Unit().Modify([](UnitState& s) {
        s.skypeMode = false;
        s.fixedStyle = 1;
    });
    r = Run({"set", "attenuator", "off"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "Attenuator: OFF\n");
}

TEST_F(CliTest, UsbModeRestartsTheUnitAfterConfirmation) {
    SimOptions options;
    options.restartDelay = std::chrono::milliseconds(300);
    StartUnit(options);
    // Run has no terminal and --yes is not given, so exit code 0 also shows that a mode already in
    // force asks for no confirmation.
    CliResult r = Run({"set", "usb-mode", "standard"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_TRUE(Has(r.out, "(unchanged)")) << r.out;

    r = RunOnTerminal({"set", "usb-mode", "narrow"}, "n\n");
    EXPECT_EQ(r.exit, 10);
    // The question goes to standard error, which keeps standard output free for results.
    EXPECT_TRUE(Has(r.err, "The main unit will restart automatically")) << r.err;
    EXPECT_FALSE(Has(r.out, "The main unit will restart automatically")) << r.out;
    EXPECT_EQ(Unit().State().productId, kProductStandard);

    r = RunOnTerminal({"set", "usb-mode", "Narrow band (monaural)"}, "y\n");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "USB mode: Narrow band (monaural)\n")) << r.out;
    // Read at once, without WaitFor: the command may only return when the unit has its new product
    // id, in spite of the restart delay set above.
    EXPECT_EQ(Unit().State().productId, kProductNarrowBand);
    EXPECT_EQ(Run({"get", "usb-mode"}).out, "Narrow band (monaural)\n");

    // Another name of the same setting, with a number for the value. It also moves the unit away
    // from narrow band before the way back to standard.
    r = Run({"set", "bandwidth", "3", "--yes"});
    EXPECT_EQ(r.exit, 0);
    r = Run({"set", "usb-mode", "standard", "--yes", "--timeout", "20"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Unit().State().productId, kProductStandard);
}

TEST_F(CliTest, RawSendsOneCodeAndShowsTheResult) {
    StartUnit();
    Unit().Modify([](UnitState& s) { s.fixedStyle = 0x11; });
    CliResult r = Run({"raw", "99"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // Fixed style 0x11, set above, comes back in the low bits of the first byte: 0x51 is 0x40 +
    // 0x11.
    EXPECT_TRUE(Has(r.out, "result: TLX27N_OK (0)\nbytes:  51 00 00")) << r.out;

    // A parameter the code does not allow ends with 2, like other bad usage, but the result is
    // still printed on standard output.
    r = Run({"raw", "0x14", "4"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(Has(r.out, "TLX27N_ERR_BAD_PARAM (-12)")) << r.out;

    // The code is decimal here and was hexadecimal above (0x14 is 20). The parameter 0x10 arrives
    // in the unit as the shake function.
    r = Run({"raw", "24", "0x10"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_TRUE(Unit().WaitFor([](const Snapshot& s) { return s.state.shakeFunction == 0x10; }));

    r = Run({"raw", "5"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(Has(r.out, "TLX27N_ERR_UNSUPPORTED")) << r.out;

    // Code 99 asks with the same request as the style in status, so the same fault makes it time
    // out.
    Unit().AddFault(Fault::NoReply().OnlyCommand(1));
    r = Run({"raw", "99", "--json"});
    EXPECT_EQ(r.exit, 5);
    const auto v = ParseJson(r.out);
    ASSERT_TRUE(v) << r.out;
    EXPECT_EQ((*v)["result"]["id"].String(), "timeout");
    EXPECT_EQ((*v)["result"]["value"].Number(), -9); // TLX27N_ERR_TIMEOUT
    EXPECT_EQ((*v)["code"].Number(), 99);
    // The array keeps its full length of 32 even when no answer came, so its size says nothing
    // about success.
    EXPECT_EQ((*v)["bytes"].Array().size(), 32u);
    EXPECT_EQ((*v)["error"]["result"]["id"].String(), "timeout");
}

TEST_F(CliTest, EveryCommandHasHelp) {
    for (const auto& command : kCommands) {
        auto args = Words(command);
        args.push_back("--help");
        const CliResult r = Run(args);
        EXPECT_EQ(r.exit, 0) << command;
        EXPECT_TRUE(Has(r.out, "usage: tlx27nctl " + command)) << r.out;
    }
    const CliResult all = Run({"--help"});
    EXPECT_EQ(all.exit, 0);
    for (const auto& command : kCommands) {
        // The two leading spaces match an entry of the command list, not a mention of the word
        // within a sentence.
        EXPECT_TRUE(Has(all.out, "  " + command)) << command;
    }
    EXPECT_EQ(Run({}).exit, 2);
    // The words that only begin commands list those commands: asked for (help, exit 0) or not
    // (a usage error that says what would do).
    const CliResult group = Run({"firmware"});
    const CliResult groupHelp = Run({"firmware", "--help"});
    EXPECT_EQ(group.exit, 2);
    EXPECT_EQ(groupHelp.exit, 0);
    for (const char* line : {"  firmware info FILE", "  firmware update FILE"}) {
        // The same list goes to standard error when it explains a mistake and to standard output
        // when it was asked for.
        EXPECT_TRUE(Has(group.err, line)) << group.err;
        EXPECT_TRUE(Has(groupHelp.out, line)) << groupHelp.out;
    }
}

TEST_F(CliTest, AUnitThatDoesNotIdentifyItselfIsNotTakenForOne) {
    SimOptions options;
    // Exit code 1 rather than 3: a device is found, but opening it fails because it gives another
    // model tag. A user thus sees that something is plugged in.
    options.modelTag = "X27N";
    StartUnit(options);
    const CliResult r = Run({"status"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(Has(r.err, "could not be opened")) << r.err;
}

// A command that would ask does not wait for an answer that cannot come: without a terminal on
// standard input it refuses at once, names --yes and sends nothing that changes the unit.
TEST_F(CliTest, WithoutATerminalNothingIsAskedAndTheRefusalNamesYes) {
    StartUnit();
    const std::string image = (Scratch() / "fw109.bin").string();
    {
        // A real image is made so that the update is refused for want of a terminal, and not
        // because its file is missing or unreadable.
        const auto bytes = tlx27n::mkimage::MakeTlx27nFile("1.09", false, 1);
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const std::vector<std::string> commands[] = {{"set", "usb-mode", "narrow-band"},
                                                 {"firmware", "update", image}};
    for (const auto& args : commands) {
        for (const char* input : {"", "y\n"}) { // an answer on a pipe is not taken either
            SCOPED_TRACE(args[0] + " with input \"" + input + "\"");
            const CliResult r = Run(args, input);
            EXPECT_EQ(r.exit, 10);
            EXPECT_TRUE(Has(r.err, "standard input is not a terminal; --yes goes ahead")) << r.err;
            EXPECT_FALSE(Has(r.out + r.err, "[y/N]")) << "asked anyway";
            EXPECT_EQ(Unit().State().productId, kProductStandard);
        }
    }
    // The same on a terminal asks, and takes the answer.
    const CliResult asked = RunOnTerminal({"set", "usb-mode", "narrow-band"}, "yes\n");
    EXPECT_EQ(asked.exit, 0) << asked.err;
    EXPECT_TRUE(Has(asked.err, "Continue? [y/N]")) << asked.err;
    EXPECT_EQ(Unit().State().productId, kProductNarrowBand);
}

// Output that cannot be written is a failure, whatever the command: a full disk is no success.
TEST_F(CliTest, AFailedWriteToStandardOutputFailsTheCommand) {
    StartUnit();
    // Following with --follow has no end of its own, so that case also shows that the first failed
    // write stops the program; otherwise Finish would kill it and the code would be 137.
    const std::vector<std::string> commands[] = {
        {"status"},        {"status", "--json"},
        {"get", "shake"},  {"set", "shake", "off"},
        {"raw", "99"},     {"--help"},
        {"set", "--help"}, {"--version"},
        {"monitor"},       {"monitor", "--json", "--follow"},
    };
    for (const auto& args : commands) {
        std::string shown;
        for (const auto& a : args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        // /dev/full can be opened for writing, but each write to it fails with "No space left on
        // device", so the failure appears only once output is written.
        const CliResult r = Run(args, CliIo{"", false, "/dev/full"});
        EXPECT_EQ(r.exit, 1) << r.err;
        EXPECT_TRUE(Has(r.err, "cannot write to standard output: No space left on device"))
            << r.err;
    }
    // What the command did is done: the write failed, not the change.
    EXPECT_EQ(Unit().State().shakeFunction, 0);
}
