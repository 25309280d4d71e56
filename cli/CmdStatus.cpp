// SPDX-License-Identifier: MIT
// `status`: everything the unit tells about itself, as text or as one JSON object.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Notify.h"
#include "Settings.h"
#include "Words.h"
#include "unit/DeviceTypes.h"
#include "unit/Notices.h"

#include <functional>
#include <iostream>
#include <map>

namespace tlx27nctl {
namespace {

// Raw 16-bit levels, each present or missing on its own: the value and the range come from
// separate reads, and either can fail alone.
struct LevelReport {
    std::optional<int16_t> value, min, max;
};

// Filled by Gather and then only read by the JSON and text writers. An empty optional is a value
// that was not read; `errors` holds the reason under the value's JSON key. In the firmware-update
// state the optionals are empty and there are no errors, because nothing was asked.
struct StatusReport {
    int32_t type = TLX27N_TYPE_NONE;
    std::string version;
    std::optional<DeviceStatus> status;
    std::optional<bool> micMuted, speakerMuted;
    LevelReport mic, speaker;
    std::optional<uint8_t> shake, shiftSound, attenuator;
    std::map<std::string, int32_t> errors; // JSON key -> failed result
};

// A read whose reply starts with the expected selector byte (levels and mutes carry it).
std::optional<Block> ReadSelected(Unit& unit, int32_t code, int selector, const std::string& key,
                                  StatusReport& r) {
    // A negative selector turns the check of the first byte off. A reply with the wrong selector
    // is dropped and recorded as TLX27N_ERR_BAD_REPLY although the call itself succeeded, so a
    // value for the other channel is not shown under this key.
    int32_t result = TLX27N_OK;
    auto block = ReadBlock(unit, code, result);
    if (!block) {
        // emplace keeps an existing entry, so when several reads share a key the first failure is
        // the one reported.
        r.errors.emplace(key, result);
    } else if (selector >= 0 && (*block)[0] != selector) {
        r.errors.emplace(key, TLX27N_ERR_BAD_REPLY);
        block.reset();
    }
    return block;
}

// The value reply holds the selector in byte 0 and the level in bytes 1 and 2. The range is read
// even if the value failed; its reply is not checked for a selector. Both reads record failures
// under the same key.
void ReadLevel(Unit& unit, int32_t valueCode, int32_t rangeCode, int selector,
               const std::string& key, LevelReport& level, StatusReport& r) {
    if (const auto b = ReadSelected(unit, valueCode, selector, key, r)) {
        level.value = tlx27n::unit::Volume16((*b)[1], (*b)[2]);
    }
    if (const auto b = ReadSelected(unit, rangeCode, -1, key, r)) {
        // The maximum comes first in the pair; swapping the names would turn the range around.
        const auto [max, min] = tlx27n::unit::RangeOfReply(*b);
        level.max = max;
        level.min = min;
    }
}

std::optional<uint8_t> ReadByte(Unit& unit, int32_t code, const std::string& key, StatusReport& r) {
    const auto b = ReadSelected(unit, code, -1, key, r);
    return b ? std::optional<uint8_t>((*b)[0]) : std::nullopt;
}

// For settings with a read code of their own. Failures are stored under JsonKeyOf, and
// PrintStatusText looks them up by literal keys such as "shift_sound", so the two must agree.
std::optional<uint8_t> ReadSetting(Unit& unit, SettingId id, StatusReport& r) {
    const Setting& setting = tlx27n::unit::SettingOf(id);
    return ReadByte(unit, setting.getCode, JsonKeyOf(setting), r);
}

// Each read stands alone: one that fails leaves its field empty and an entry in `errors`, and the
// next still runs. One unreadable value therefore does not cost the user the rest of the report.
void Gather(Unit& unit, StatusReport& r) {
    r.type = unit.Type();
    r.version = unit.Version();
    if (r.type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        return; // the unit speaks only the firmware protocol in this state
    }
    if (const auto s = ReadByte(unit, TLX27N_CTL_GET_DEVICE_STATUS, "status", r)) {
        r.status = DecodeStatus(*s);
    }
    // Selector 0 is the microphone and 1 the speaker, here and in the level reads below. Byte 1 is
    // the mute flag; any nonzero value counts as muted.
    if (const auto b = ReadSelected(unit, TLX27N_CTL_GET_MIC_MUTE, 0, "microphone_muted", r)) {
        r.micMuted = (*b)[1] != 0;
    }
    if (const auto b = ReadSelected(unit, TLX27N_CTL_GET_SPEAKER_MUTE, 1, "speaker_muted", r)) {
        r.speakerMuted = (*b)[1] != 0;
    }
    ReadLevel(unit, TLX27N_CTL_GET_MIC_VOLUME, TLX27N_CTL_GET_MIC_RANGE, 0, "microphone_level",
              r.mic, r);
    ReadLevel(unit, TLX27N_CTL_GET_SPEAKER_VOLUME, TLX27N_CTL_GET_SPEAKER_RANGE, 1, "speaker_level",
              r.speaker, r);
    r.shake = ReadSetting(unit, SettingId::Shake, r);
    r.shiftSound = ReadSetting(unit, SettingId::ShiftSound, r);
    r.attenuator = ReadSetting(unit, SettingId::Attenuator, r);
}

bool NormalMode(const StatusReport& r) {
    return r.type != TLX27N_TYPE_FIRMWARE_UPDATE;
}

// The fixed style is part of the status byte, so it is missing exactly when the status is, and its
// error is found under "status".
std::optional<uint8_t> FixedStyleValue(const StatusReport& r) {
    return r.status ? std::optional<uint8_t>(r.status->fixedStyleValue) : std::nullopt;
}

// ---- JSON ----------------------------------------------------------------------------------

void JsonLevel(JsonWriter& j, const char* key, const LevelReport& l) {
    j.Key(key);
    // Without a value the whole level is null, even if its range was read. The key is written
    // either way, so readers of the JSON find the same set of keys.
    if (!l.value) {
        j.Null();
        return;
    }
    // Passes a missing limit on as a missing dB figure instead of converting a number that was not
    // read.
    auto db = [](const std::optional<int16_t>& v) {
        return v ? LevelDb(*v) : std::optional<double>();
    };
    j.BeginObject()
        .Member("value", *l.value)
        .Member("db", LevelDb(*l.value))
        .Member("min", l.min)
        .Member("max", l.max)
        .Member("min_db", db(l.min))
        .Member("max_db", db(l.max))
        .EndObject();
}

// "fixed_style": {"value": 17, "id": "relax", "name": "Relax style"}, then `more` members.
void JsonSetting(JsonWriter& j, SettingId id, const std::optional<uint8_t>& value,
                 const std::function<void(JsonWriter&)>& more = {}) {
    const Setting& setting = tlx27n::unit::SettingOf(id);
    j.Key(JsonKeyOf(setting));
    if (!value) {
        j.Null();
        return;
    }
    j.BeginObject()
        .Member("value", *value)
        .Member("id", SettingValueId(setting, *value))
        .Member("name", SettingWord(setting, *value));
    // Extra members go inside the setting's object, so they are left out when the value is null.
    if (more) {
        more(j);
    }
    j.EndObject();
}

void WriteStatusJson(JsonWriter& j, const StatusReport& r) {
    j.Member("present", true);
    WriteUnitMembers(j, r.type, r.version);
    j.Key("status");
    if (r.status) {
        j.BeginObject();
        WriteFields(j, StatusFields(*r.status));
        j.Member("text", StatusText(*r.status)).EndObject();
    } else {
        j.Null();
    }
    j.Member("microphone_muted", r.micMuted).Member("speaker_muted", r.speakerMuted);
    JsonLevel(j, "microphone_level", r.mic);
    JsonLevel(j, "speaker_level", r.speaker);
    JsonSetting(j, SettingId::FixedStyle, FixedStyleValue(r));
    JsonSetting(j, SettingId::Shake, r.shake);
    JsonSetting(j, SettingId::ShiftSound, r.shiftSound);
    JsonSetting(j, SettingId::Attenuator, r.attenuator, [&](JsonWriter& w) {
        // Also false when the status could not be read, since only the status tells whether the
        // attenuator can be used.
        w.Member("available", r.status && r.status->attenuatorAvailable);
    });
    // The mode is derived from the type, not read. It is null in the firmware-update state, and
    // for a type that has no USB mode.
    const auto mode = NormalMode(r) ? tlx27n::unit::UsbModeOfType(r.type) : std::nullopt;
    JsonSetting(j, SettingId::UsbMode, mode);
    // Written even when empty, so its presence does not signal a failure; its entries do.
    j.Key("errors").BeginObject();
    for (const auto& [key, result] : r.errors) {
        j.Key(key);
        WriteResult(j, result);
    }
    j.EndObject();
}

// ---- Text ----------------------------------------------------------------------------------

void Line(const std::string& title, const std::string& value) {
    std::string left = title + ":";
    // Values start at column 20: "Unit:" has 5 characters and gets 15 spaces. A title too long for
    // that still gets one space, as 25 characters with the colon make a width of 26.
    left.resize(std::max<std::size_t>(left.size() + 1, 20), ' ');
    std::cout << left << value << "\n";
}

// `key` must be the one the read used in Gather. With no entry under it, the line says just
// "unavailable".
std::string Unavailable(const StatusReport& r, const std::string& key) {
    const auto it = r.errors.find(key);
    return it == r.errors.end() ? "unavailable" : "unavailable (" + ResultText(it->second) + ")";
}

// `words` is called only with a value present, so the formatters passed in need no case for a
// missing one.
template <typename T, typename F>
std::string Or(const std::optional<T>& v, const StatusReport& r, const std::string& key, F words) {
    return v ? words(*v) : Unavailable(r, key);
}

// Needs a level that was read: it dereferences the value unchecked, and both callers test it
// first. The range is added only when both ends are known.
std::string LevelLine(const LevelReport& l) {
    std::string text = LevelText(*l.value);
    if (l.min && l.max) {
        text += " (range " + LevelText(*l.min) + " to " + LevelText(*l.max) + ")";
    }
    return text;
}

void PrintStatusText(const StatusReport& r) {
    const auto onOff = [](bool b) { return std::string(b ? "on" : "off"); };
    Line("Unit", "TLX-27N, " + DeviceTypeName(r.type));
    Line("Firmware version", r.version.empty() ? "unknown" : r.version);
    // The fields below were not read in this state and would each show as unavailable, so the text
    // ends after the type and version.
    if (!NormalMode(r)) {
        std::cout << "The unit waits for new firmware; settings are not available in this state."
                  << std::endl;
        return;
    }
    // Makes a formatter for Or. The id is captured by value because the inner function is used
    // after this call has returned.
    const auto word = [](SettingId id) {
        return [id](uint8_t v) { return SettingWord(tlx27n::unit::SettingOf(id), v); };
    };
    // The parts add up: a style with both flags set reads as its name, then " with microphone
    // mute", then ", REC MIC".
    Line("Style", Or(r.status, r, "status", [](const DeviceStatus& s) {
             return s.style + (s.micMuteStyle ? " with microphone mute" : "") +
                    (s.recMic ? ", REC MIC" : "");
         }));
    Line("Skype mode",
         Or(r.status, r, "status", [&](const DeviceStatus& s) { return onOff(s.skypeMode); }));
    Line("Style lock",
         Or(r.status, r, "status", [&](const DeviceStatus& s) { return onOff(s.styleLock); }));
    Line("Microphone mute", Or(r.micMuted, r, "microphone_muted", onOff));
    Line("Speaker mute", Or(r.speakerMuted, r, "speaker_muted", onOff));
    Line("Microphone level", r.mic.value ? LevelLine(r.mic) : Unavailable(r, "microphone_level"));
    Line("Speaker level", r.speaker.value ? LevelLine(r.speaker) : Unavailable(r, "speaker_level"));
    // Looked up under "status", not under the setting's own key, because that is the read it came
    // from.
    Line("Fixed style", Or(FixedStyleValue(r), r, "status", word(SettingId::FixedStyle)));
    Line("Shake", Or(r.shake, r, "shake", word(SettingId::Shake)));
    Line("Style-shift sound", Or(r.shiftSound, r, "shift_sound", word(SettingId::ShiftSound)));
    // The stored attenuator value is shown even when it has no effect in the current style; the
    // note is also added when the status is unknown.
    Line("Attenuator", Or(r.attenuator, r, "attenuator", [&](uint8_t v) {
             const bool available = r.status && r.status->attenuatorAvailable;
             return word(SettingId::Attenuator)(v) +
                    (available ? "" : " (not available in this style)");
         }));
    Line("USB mode", DeviceTypeName(r.type));
    // Line ends with a plain newline, so this flush puts the report out before RunStatus goes on
    // to report failed reads.
    std::cout << std::flush;
}

} // namespace

int RunStatus(const Invocation& inv, Output& out) {
    int exit = kExitOk;
    auto unit = OpenUnitOrReport(nullptr, out, exit);
    if (!unit) {
        // Set whenever no unit could be opened, whatever the reason; the exit code tells the cases
        // apart.
        out.Members().Member("present", false);
        return exit;
    }
    StatusReport report;
    Gather(*unit, report);
    inv.options.json ? WriteStatusJson(out.Members(), report) : PrintStatusText(report);
    // The report is already out, so a partial one is still shown and the exit code marks it as
    // incomplete.
    if (!report.errors.empty()) {
        // The first by key order, not by time of reading: if "attenuator" and "status" both
        // failed, "attenuator" decides the exit code. The JSON object lists them all.
        const int32_t first = report.errors.begin()->second;
        return out.Fail(ExitForResult(first), "some values could not be read: " + ResultText(first),
                        first);
    }
    return kExitOk;
}

} // namespace tlx27nctl
