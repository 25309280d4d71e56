// SPDX-License-Identifier: MIT
// The pieces of tlx27nctl that need no unit: JSON output, words for values and notifications,
// setting values, the command line and version numbers.
#include "CommandLine.h"
#include "Commands.h"
#include "Json.h"
#include "JsonCheck.h"
#include "Notify.h"
#include "Settings.h"
#include "Words.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace tlx27nctl;
using clitest::ParseJson;

TEST(Json, EscapesEveryStringIntoValidJson) {
    struct Case {
        std::string in, quoted;
    };
    // The NUL case needs its explicit length: without the 6, construction would stop at the NUL
    // and only "nul" would be tested. In malformed UTF-8 each bad byte gets its own replacement
    // character, so the overlong pair gives two and the surrogate three. A slash and well-formed
    // multi-byte characters pass unchanged.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("nul\0in", 6), "\"nul\\u0000in\""},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x8A", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x8A\""},
        {"\xFF", "\"\\ufffd\""},                       // never a UTF-8 byte
        {"\xC3", "\"\\ufffd\""},                       // truncated sequence
        {"\xC0\xAF", "\"\\ufffd\\ufffd\""},            // overlong
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""}, // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonQuote(c.in), c.quoted) << c.in;
        const auto parsed = ParseJson(JsonQuote(c.in));
        ASSERT_TRUE(parsed) << c.quoted;
    }
}

TEST(Json, WritesNestedStructuresWithCommasAndNulls) {
    JsonWriter j;
    // An empty optional and an infinity both become null, the latter because JSON has no number
    // for it.
    j.BeginObject()
        .Member("a", 1)
        .Member("b", std::optional<int>())
        .Member("c", -2.5)
        .Member("d", std::numeric_limits<double>::infinity());
    // The writer keeps its state between statements: this adds to the root object still open from
    // above, and the last EndObject on the next line closes that root.
    j.Key("e").BeginArray().Bool(true).String("x").BeginObject().EndObject().EndArray();
    j.Key("f").BeginObject().Member("g", "h").EndObject().EndObject();
    EXPECT_EQ(j.Text(), R"({"a":1,"b":null,"c":-2.5,"d":null,"e":[true,"x",{}],"f":{"g":"h"}})");
    const auto v = ParseJson(j.Text());
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["f"]["g"].String(), "h");
    // Closing an object that was never opened has to throw and not write a stray brace.
    EXPECT_THROW(JsonWriter().EndObject(), std::logic_error);
}

TEST(Words, StatusByteDecodesAsTheControllerShowsIt) {
    struct Case {
        uint8_t byte;
        const char* text;
        bool recMic, attenuator, fixable;
        const char* fixed;
    };
    // Bit 0x40 adds the style lock and bit 0x80 Skype mode to the words for the remaining bits:
    // 0x53 is 0x13 with 0x40, so "Active style" becomes "Active style, style lock". The fixed
    // style follows the lock: with it the current style is named, without it the text is "Unfixed
    // (auto)". 0xC5 has the lock, but its mode 5 is unknown, so it stays unfixed. In these rows
    // the attenuator is available exactly when REC MIC is on.
    const Case cases[] = {
        {0x13, "Active style", false, false, true, "Unfixed (auto)"},
        {0x53, "Active style, style lock", false, false, true, "Active style"},
        {0x93, "Active style, Skype mode", false, false, false, "Unfixed (auto)"},
        {0x11, "Relax style", false, false, true, "Unfixed (auto)"},
        {0x52, "Relax style, style lock", false, false, true, "Relax style"},
        {0x16, "Relax style with microphone mute", false, false, false, "Unfixed (auto)"},
        {0x41, "Active style, REC MIC, style lock", true, true, false, "Active style"},
        {0x09, "Active style, REC MIC", true, true, true, "Unfixed (auto)"},
        {0x4B, "Active style, REC MIC, style lock", true, true, true, "Active style"},
        {0x30, "invalid style", false, false, true, "Unfixed (auto)"},
        {0xC5, "unknown mode 5, Skype mode, style lock", false, false, false, "Unfixed (auto)"},
    };
    for (const auto& c : cases) {
        const DeviceStatus s = DecodeStatus(c.byte);
        EXPECT_EQ(StatusText(s), c.text) << int{c.byte};
        EXPECT_EQ(s.recMic, c.recMic) << int{c.byte};
        EXPECT_EQ(s.attenuatorAvailable, c.attenuator) << int{c.byte};
        EXPECT_EQ(s.fixedStyleChangeable, c.fixable) << int{c.byte};
        EXPECT_EQ(s.fixedStyle, c.fixed) << int{c.byte};
    }
}

TEST(Words, LevelsAndAudioFormats) {
    // Levels are in steps of 1/256 dB: -2560 / 256 = -10.00, -3200 / 256 = -12.50 and 384 / 256 =
    // 1.50. kSilence stands apart and has no dB figure.
    EXPECT_EQ(LevelText(-2560), "-10.00 dB");
    EXPECT_EQ(LevelText(-3200), "-12.50 dB");
    EXPECT_EQ(LevelText(384), "1.50 dB");
    EXPECT_EQ(LevelText(kSilence), "silent");
    EXPECT_FALSE(LevelDb(kSilence));
    // 0x21 and 0x20 differ in the lowest bit alone, and without it there is no text. 0x71 has that
    // bit and still gives an empty string, so a caller must cope with empty text in both cases.
    EXPECT_EQ(AudioFormatText(AudioFormatCode(0x21)), "16kHz  1ch");
    EXPECT_EQ(AudioFormatText(AudioFormatCode(0x20)), ""); // not streaming
    EXPECT_EQ(AudioFormatText(AudioFormatCode(0x51)), "48kHz  2ch");
    EXPECT_EQ(AudioFormatText(AudioFormatCode(0x71)), "");
}

TEST(Notify, EveryKindInWords) {
    struct Case {
        uint32_t type, value;
        const char* kind;
        const char* text;
    };
    // The value is packed differently for each type. Type 0 has the channel above a signed 16-bit
    // level: 0x01E700 is channel 1 and 0xE700, which is -6400, and -6400 / 256 = -25 dB; a level
    // of 0x8000 is silence. Type 17 has the selector in the second byte and on or off in the
    // lowest. Type 49 has the input format in the high byte and the output format in the low one.
    // Type 50 has the key in the third byte and the action in the second. For type 27 the 7 shows
    // that on is not only 1.
    const Case cases[] = {
        {0, 0x01E700, "level", "speaker level: -25.00 dB"},
        {0, 0x008000, "level", "microphone level: silent"},
        {1, 0x91, "status", "status: Relax style, Skype mode"},
        {17, 0x0001, "mute", "microphone mute: on"},
        {17, 0x0100, "mute", "speaker mute: off"},
        {17, 0x0201, "mute", "touch mute: on"},
        {27, 0, "attenuator", "attenuator: OFF"},
        {27, 7, "attenuator", "attenuator: ON"},
        {48, 0x00000010, "gesture", "shake: Maximize audio level"},
        {48, 0x00000001, "gesture", "shake: Open/close TLX-27N Controller"},
        {48, 0xABCE1034, "gesture", "gesture: 0xabce1034"},
        {49, 0x2131, "audio", "audio: in 16kHz  1ch, out 48kHz  2ch"},
        {49, 0x0000, "audio", "audio: in none, out none"},
        {50, 0x030100, "event", "microphone mute key: pressed (muted)"},
        {50, 0x030200, "event", "microphone mute key: pressed (unmuted)"},
        {50, 0x040100, "event", "speaker mute key: pressed (muted)"},
        {50, 0x010100, "event", "speaker volume keys: changing"},
        {50, 0x020000, "event", "microphone volume keys: released"},
        {50, 0x050100, "event", "hook key: lifted"},
        {50, 0x060100, "event", "hook key: put down"},
        {50, 0x090300, "event", "event 9: value 3"},
        {54, 2, "restart", "restart notice: value 2"},
        {255, 0, "link-lost", "link lost"},
        {2, 0, "other", "notification 2: value 0x00000000"},
    };
    for (const auto& c : cases) {
        const auto d = DecodeNotification(c.type, c.value);
        EXPECT_EQ(d.kind, c.kind) << c.text;
        EXPECT_EQ(d.text, c.text);
        JsonWriter j;
        j.BeginObject();
        // WriteFields writes members only, so the caller has to open and close the object around
        // it.
        WriteFields(j, d.fields);
        j.EndObject();
        EXPECT_TRUE(ParseJson(j.Text())) << j.Text();
    }
    const auto level = DecodeNotification(0, 0x01E700);
    JsonWriter j;
    j.BeginObject();
    WriteFields(j, level.fields);
    j.EndObject();
    // The exact text pins the order of the members and shows the level twice: raw as -6400 and in
    // dB as -25.
    EXPECT_EQ(j.Text(),
              R"({"channel":{"value":1,"id":"speaker","name":"speaker"},"level":-6400,"db":-25})");
}

// Everything a notification names comes as an enumeration: the unit's number, a stable id and
// the words of the text.
TEST(Notify, NamesComeWithStableIds) {
    struct Case {
        uint32_t type, value;
        const char* member;
        int64_t number;
        const char* id;
        const char* name;
    };
    // One notification can name several things, so a value may appear in two rows, once per
    // member. An unknown value keeps its number, gets the id "unknown" and has the number in its
    // name. Keys 5 and 6 share the id "hook", and what an action means depends on the key: 1 is
    // "lifted" for key 5 and "put-down" for key 6. For the volume key action 5 reads "changing",
    // while action 3 of a mute key is unknown.
    const Case cases[] = {
        {0, 0x008000, "channel", 0, "microphone", "microphone"},
        {0, 0x020100, "channel", 2, "volume-2", "volume 2"},
        {0, 0x070100, "channel", 7, "unknown", "channel 7"},
        {17, 0x0201, "mute", 2, "touch", "touch mute"},
        {17, 0x0100, "mute", 1, "speaker", "speaker mute"},
        {17, 0x0901, "mute", 9, "unknown", "mute selector 9"},
        {48, 0x00000010, "function", 0x10, "maximize", "Maximize audio level"},
        {48, 0x00000001, "function", 1, "open-close", "Open/close TLX-27N Controller"},
        {48, 0xABCE1034, "function", 0x34, "unknown", "gesture 0x34"},
        {49, 0x2131, "in", 2, "mono-16k", "16kHz  1ch"},
        {49, 0x2131, "out", 3, "stereo-48k", "48kHz  2ch"},
        {49, 0x2030, "in", 0, "none", "none"},
        {50, 0x030100, "key", 3, "microphone-mute", "microphone mute key"},
        {50, 0x030100, "action", 1, "muted", "pressed (muted)"},
        {50, 0x040200, "key", 4, "speaker-mute", "speaker mute key"},
        {50, 0x040200, "action", 2, "unmuted", "pressed (unmuted)"},
        {50, 0x010500, "key", 1, "speaker-volume", "speaker volume keys"},
        {50, 0x010500, "action", 5, "changing", "changing"},
        {50, 0x020000, "action", 0, "released", "released"},
        {50, 0x050100, "key", 5, "hook", "hook key"},
        {50, 0x050100, "action", 1, "lifted", "lifted"},
        {50, 0x060100, "key", 6, "hook", "hook key"},
        {50, 0x060100, "action", 1, "put-down", "put down"},
        {50, 0x030300, "action", 3, "unknown", "value 3"}, // a mute key's press says what it did
        {50, 0x090300, "key", 9, "unknown", "event 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + Hex(c.value, 8) + " " + c.member);
        JsonWriter j;
        j.BeginObject();
        WriteFields(j, DecodeNotification(c.type, c.value).fields);
        j.EndObject();
        const auto v = ParseJson(j.Text());
        ASSERT_TRUE(v) << j.Text();
        ASSERT_EQ(v->Object().count(c.member), 1u) << j.Text();
        const auto& named = (*v)[c.member];
        EXPECT_EQ(named["value"].Number(), static_cast<double>(c.number));
        EXPECT_EQ(named["id"].String(), c.id);
        EXPECT_EQ(named["name"].String(), c.name);
    }
    // A status names its style by id, beside its words and flags.
    JsonWriter j;
    j.BeginObject();
    // 0xD6 is 0x80 + 0x40 + 0x16: Skype mode, style lock and mode code 22. The microphone mute
    // that belongs to this mode is a flag of its own here, so the style's id and name stay those
    // of plain Relax style.
    WriteFields(j, DecodeNotification(1, 0xD6).fields);
    j.EndObject();
    EXPECT_EQ(j.Text(), R"({"byte":214,"mode_code":22,"style":{"id":"relax","name":"Relax style"},)"
                        R"("style_mutes_microphone":true,"rec_mic":false,"skype_mode":true,)"
                        R"("style_lock":true})");
}

TEST(Settings, WordsAndRawValuesAreAcceptedOthersRefused) {
    struct Case {
        const char* setting;
        const char* text;
        std::optional<uint8_t> value;
    };
    // No value means that the text is refused. Words match as a whole and in any letter case:
    // "Relax" is taken, "Relaxed" is not. Numbers may be decimal or 0x hexadecimal, so "17" gives
    // 0x11, but must be ones the setting has: 7 is refused for shake. "256" must not wrap round to
    // 0 in the 8-bit result.
    const Case cases[] = {
        {"fixed-style", "Relax style", 0x11},
        {"fixed-style", "RELAX STYLE", 0x11},
        {"fixed-style", "unfixed (auto)", 0x00},
        {"fixed-style", "active", 0x13},
        {"fixed-style", "0x13", 0x13},
        {"fixed-style", "17", 0x11},
        {"fixed-style", "1", std::nullopt}, // accepted by the library, not a user's choice
        {"fixed-style", "Relax", 0x11},
        {"fixed-style", "Relaxed", std::nullopt},
        {"style-shift-sound", "off", 1}, // inverted on the unit
        {"shift-sound", "ON", 0},
        {"shift-sound", "2", std::nullopt},
        {"shake", "Maximize audio level", 0x10},
        {"shake", "open/close tlx-27n controller", 0x01},
        {"shake", "OFF", 0x00},
        {"shake", "0x10", 0x10},
        {"shake", "7", std::nullopt},
        {"shake", "0x", std::nullopt},
        {"shake", "", std::nullopt},
        {"attenuator", "on", 1},
        {"attenuator", "0", 0},
        {"attenuator", "256", std::nullopt},
        {"usb-mode", "Narrow band (monaural)", 3},
        {"bandwidth", "standard", 2},
        {"usb-mode", "1", std::nullopt},
        {"skype-indicator", "talking", 4},
        {"skype-indicator", "9", 9},
        {"skype-indicator", "10", std::nullopt},
        // the ids the JSON gives are taken too
        {"usb-mode", "narrow-band", 3},
        {"shake", "open-close", 0x01},
        {"skype-indicator", "state-7", 7},
        {"skype-indicator", "RINGING-OTHER", 9},
    };
    for (const auto& c : cases) {
        const Setting* s = FindSetting(c.setting);
        ASSERT_NE(s, nullptr) << c.setting;
        EXPECT_EQ(ParseSettingValue(*s, c.text), c.value) << c.setting << " " << c.text;
    }
    EXPECT_EQ(FindSetting("volume"), nullptr);
    // 7 is refused as input above, but when such a value has to be shown it still gets a word,
    // with the number in it.
    EXPECT_EQ(SettingWord(*FindSetting("shake"), 7), "unknown (7)");
}

TEST(CommandLine, CommandsOptionsAndOperands) {
    struct Case {
        std::vector<std::string> args;
        const char* command; // null: no command, "!": usage error
        std::size_t operands;
        bool json, yes, force, follow;
        const char* group = "";
    };
    // A "--" ends the options, so --odd-name.bin becomes an operand. The words of the command do
    // not count as operands: "firmware update f.bin" has one. In rows with a usage error or no
    // command, the operand count, yes and force are not compared.
    const Case cases[] = {
        {{"status"}, "status", 0, false, false, false, false},
        {{"--json", "status"}, "status", 0, true, false, false, false},
        {{"status", "-j"}, "status", 0, true, false, false, false},
        {{"status", "extra"}, "!", 0, false, false, false, false},
        {{"status", "--yes"}, "!", 0, false, false, false, false},
        {{"status", "--bogus"}, "!", 0, false, false, false, false},
        // the options after a bad one are read: the error comes as JSON
        {{"--bogus", "status", "--json"}, "!", 0, true, false, false, false},
        {{"get", "--json"}, "!", 0, true, false, false, false},
        {{"set", "shake"}, "!", 0, false, false, false, false},
        {{"set", "shake", "OFF", "--force", "-y", "-j"}, "set", 2, true, true, true, false},
        {{"firmware", "update", "f.bin", "--timeout=5"},
         "firmware update",
         1,
         false,
         false,
         false,
         false},
        {{"firmware", "update", "f.bin", "--json", "-t", "5"},
         "firmware update",
         1,
         true,
         false,
         false,
         false},
        {{"firmware", "update", "f.bin", "--timeout", "0"}, "!", 0, false, false, false, false},
        {{"firmware", "info", "--", "--odd-name.bin"},
         "firmware info",
         1,
         false,
         false,
         false,
         false},
        {{"firmware"}, nullptr, 0, false, false, false, false, "firmware"},
        {{"firmware", "--help"}, nullptr, 0, false, false, false, false, "firmware"},
        {{"firmware", "flash"}, "!", 0, false, false, false, false, "firmware"},
        {{"monitor", "--follow"}, "monitor", 0, false, false, false, true},
        {{"monitor", "-F", "-j"}, "monitor", 0, true, false, false, true},
        {{"status", "--follow"}, "!", 0, false, false, false, true},
        {{"raw", "99", "01", "0a1b"}, "raw", 3, false, false, false, false},
        {{"--help"}, nullptr, 0, false, false, false, false},
        {{"frobnicate"}, "!", 0, false, false, false, false},
        {{"monitor", "--help", "--bogus"}, "!", 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const Invocation inv = ParseCommandLine(AllCommands(), c.args);
        // These three are checked before the branches below, so they count for refused lines as
        // well: json has to be right there for the error to come out as JSON, and group is set
        // even when the word after it is unknown.
        EXPECT_EQ(inv.options.json, c.json);
        EXPECT_EQ(inv.options.follow, c.follow);
        EXPECT_EQ(inv.group, c.group);
        if (c.command && std::string(c.command) == "!") {
            EXPECT_FALSE(inv.error.empty());
            continue;
        }
        ASSERT_TRUE(inv.error.empty()) << inv.error;
        // Neither a command nor an error is what a request for help gives, and also a group named
        // alone.
        if (!c.command) {
            EXPECT_EQ(inv.command, nullptr);
            continue;
        }
        ASSERT_NE(inv.command, nullptr);
        EXPECT_STREQ(inv.command->words, c.command);
        EXPECT_EQ(inv.operands.size(), c.operands);
        EXPECT_EQ(inv.options.yes, c.yes);
        EXPECT_EQ(inv.options.force, c.force);
    }
}

// The help of each command lists every option it takes, in both spellings, and nothing else.
TEST(CommandLine, HelpListsEachOptionWithItsShortForm) {
    for (const auto& command : AllCommands()) {
        SCOPED_TRACE(command.words);
        const std::string help = CommandHelp(command);
        for (const auto& o : AllOptions()) {
            const std::string both = std::string("-") + o.shortName + ", --" + o.longName;
            // Among the options with flag 0, only the one that sets Options::help is expected in a
            // command's help. Comparing the search result with taken checks both ways: a missing
            // option fails, and so does one the command does not take.
            const bool taken =
                o.flag == 0 ? o.target == &Options::help : (OptionsOf(command) & o.flag) != 0;
            EXPECT_EQ(help.find(both) != std::string::npos, taken) << both << "\n" << help;
        }
    }
    const std::string group = GroupHelp(AllCommands(), "firmware");
    EXPECT_NE(group.find("firmware info FILE"), std::string::npos) << group;
    EXPECT_NE(group.find("firmware update FILE"), std::string::npos) << group;
    EXPECT_EQ(group.find("status"), std::string::npos) << group;
}

// The manual page keeps up with the tables: every command in its synopsis, every option with
// its short form in its options.
TEST(CommandLine, TheManualPageNamesEveryCommandAndOption) {
    std::ifstream in(TLX27NCTL_MAN_PAGE);
    // The empty braces are the end iterator, so the whole file is read. A page that cannot be
    // opened gives an empty string, which the ASSERT below catches.
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(page.empty());
    for (const auto& command : AllCommands()) {
        // The newline makes the match end with the command's last word, so a line for "firmware
        // info" would not pass for a command named "firmware".
        EXPECT_NE(page.find(std::string(".B tlx27nctl ") + command.words + "\n"), std::string::npos)
            << command.words;
    }
    for (const auto& o : AllOptions()) {
        // In the page's roff source the hyphens of an option are written as \- and .BR alternates
        // bold and roman, so the short form, the quoted comma and the long form must stand on one
        // line with just this spacing.
        const std::string both =
            std::string(".BR \\-") + o.shortName + " \", \" \\-\\-" + o.longName;
        EXPECT_NE(page.find(both), std::string::npos) << both;
    }
}
