// The pieces of tlx27nctl that need no unit: JSON output, words for values and notifications,
// setting values, the command line and version numbers.
#include "CommandLine.h"
#include "Commands.h"
#include "Json.h"
#include "JsonCheck.h"
#include "Notify.h"
#include "Settings.h"
#include "Version.h"
#include "Words.h"

#include <gtest/gtest.h>

using namespace tlx27nctl;
using clitest::ParseJson;

TEST(Json, EscapesEveryStringIntoValidJson) {
    struct Case {
        std::string in, quoted;
    };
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
    j.BeginObject()
        .Member("a", 1)
        .Member("b", std::optional<int>())
        .Member("c", -2.5)
        .Member("d", std::numeric_limits<double>::infinity());
    j.Key("e").BeginArray().Bool(true).String("x").BeginObject().EndObject().EndArray();
    j.Key("f").BeginObject().Member("g", "h").EndObject().EndObject();
    EXPECT_EQ(j.Text(), R"({"a":1,"b":null,"c":-2.5,"d":null,"e":[true,"x",{}],"f":{"g":"h"}})");
    const auto v = ParseJson(j.Text());
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["f"]["g"].String(), "h");
    EXPECT_THROW(JsonWriter().EndObject(), std::logic_error);
}

TEST(Words, StatusByteDecodesAsTheControllerShowsIt) {
    struct Case {
        uint8_t byte;
        const char* text;
        bool recMic, attenuator, fixable;
        const char* fixed;
    };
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
    EXPECT_EQ(LevelText(-2560), "-10.00 dB");
    EXPECT_EQ(LevelText(-3200), "-12.50 dB");
    EXPECT_EQ(LevelText(384), "1.50 dB");
    EXPECT_EQ(LevelText(kSilence), "silent");
    EXPECT_FALSE(LevelDb(kSilence));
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
        WriteFields(j, d.fields);
        j.EndObject();
        EXPECT_TRUE(ParseJson(j.Text())) << j.Text();
    }
    const auto level = DecodeNotification(0, 0x01E700);
    JsonWriter j;
    j.BeginObject();
    WriteFields(j, level.fields);
    j.EndObject();
    EXPECT_EQ(j.Text(), R"({"channel":"speaker","level":-6400,"db":-25})");
}

TEST(Settings, WordsAndRawValuesAreAcceptedOthersRefused) {
    struct Case {
        const char* setting;
        const char* text;
        std::optional<uint8_t> value;
    };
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
    };
    for (const auto& c : cases) {
        const Setting* s = FindSetting(c.setting);
        ASSERT_NE(s, nullptr) << c.setting;
        EXPECT_EQ(ParseSettingValue(*s, c.text), c.value) << c.setting << " " << c.text;
    }
    EXPECT_EQ(FindSetting("volume"), nullptr);
    EXPECT_EQ(SettingWord(*FindSetting("shake"), 7), "unknown (7)");
}

TEST(CommandLine, CommandsOptionsAndOperands) {
    struct Case {
        std::vector<std::string> args;
        const char* command; // null: no command, "!": usage error
        std::size_t operands;
        bool json, yes, force;
    };
    const Case cases[] = {
        {{"status"}, "status", 0, false, false, false},
        {{"--json", "status"}, "status", 0, true, false, false},
        {{"status", "-j"}, "status", 0, true, false, false},
        {{"status", "extra"}, "!", 0, false, false, false},
        {{"status", "--yes"}, "!", 0, false, false, false},
        {{"status", "--bogus"}, "!", 0, false, false, false},
        {{"set", "shake"}, "!", 0, false, false, false},
        {{"set", "shake", "OFF", "--force", "-y"}, "set", 2, false, true, true},
        {{"firmware", "update", "f.bin", "--timeout=5"}, "firmware update", 1, false, false, false},
        {{"firmware", "update", "f.bin", "--timeout", "0"}, "!", 0, false, false, false},
        {{"firmware", "info", "--", "--odd-name.bin"}, "firmware info", 1, false, false, false},
        {{"firmware"}, "!", 0, false, false, false},
        {{"raw", "99", "01", "0a1b"}, "raw", 3, false, false, false},
        {{"--help"}, nullptr, 0, false, false, false},
        {{"frobnicate"}, "!", 0, false, false, false},
        {{"monitor", "--help", "--bogus"}, "!", 0, false, false, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto inv = ParseCommandLine(AllCommands(), c.args, error);
        const std::string shown = c.args.empty() ? "" : c.args[0];
        if (c.command && std::string(c.command) == "!") {
            EXPECT_FALSE(inv) << shown;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(inv) << shown << ": " << error;
        if (!c.command) {
            EXPECT_EQ(inv->command, nullptr);
            continue;
        }
        ASSERT_NE(inv->command, nullptr) << shown;
        EXPECT_STREQ(inv->command->words, c.command);
        EXPECT_EQ(inv->operands.size(), c.operands) << shown;
        EXPECT_EQ(inv->options.json, c.json) << shown;
        EXPECT_EQ(inv->options.yes, c.yes) << shown;
        EXPECT_EQ(inv->options.force, c.force) << shown;
    }
}

TEST(Version, PackedNumbersCompareAsTheVersionsDo) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{"01.08", "1.08"}, {"1.08", "1.08"},    {"1.0.9", "1.09"},
                          {"1.1", "1.10"},   {"123.45", "12.45"}, {"v2.00", "2.00"},
                          {".5", "5.00"},    {"", "0.00"},        {"1.2345", "1.23"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatVersion(ParseVersion(c.text)), c.shown) << c.text;
    }
    EXPECT_LT(ParseVersion("01.08"), ParseVersion("1.0.9"));
    EXPECT_LT(ParseVersion("1.09"), ParseVersion("1.10"));
    EXPECT_EQ(ParseVersion("01.08"), ParseVersion("1.08"));
    EXPECT_LT(ParseVersion("9.99"), ParseVersion("10.00"));
}
