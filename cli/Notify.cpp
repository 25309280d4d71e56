// SPDX-License-Identifier: MIT
#include "Notify.h"

#include "Json.h"
#include "Settings.h"
#include "Words.h"
#include "tlx27n.h"
#include "unit/Notices.h"

namespace tlx27nctl {
namespace {

namespace unit = tlx27n::unit;

// The empty braces select monostate, so a missing number keeps its key and is written as null
// instead of being dropped.
NotifyField OptionalNumber(std::string key, std::optional<double> value) {
    NotifyField field{std::move(key), {}};
    if (value) {
        field.value = *value;
    }
    return field;
}

// A name from the unit's tables, or `fallback` with the unknown id.
NotifyName NameOf(int64_t value, const unit::Named* named, std::string fallback) {
    // `named` may be null when the table has no entry. The number is kept in both cases, so a
    // script can still tell unknown codes apart.
    return named ? NotifyName{value, named->id, named->name}
                 : NotifyName{value, unit::kUnknownId, std::move(fallback)};
}

DecodedNotification Level(uint32_t value) {
    const auto [selector, level] = unit::DecodeLevel(value);
    const NotifyName channel =
        NameOf(selector, unit::LevelChannelOf(selector), "channel " + std::to_string(selector));
    // The raw level and its decibel value are separate fields, as LevelDb may have no figure for a
    // level; "db" is then null. The braces in int64_t{level} pick the variant's integer type and
    // refuse a narrowing conversion.
    return {
        "level",
        channel.name + " level: " + LevelText(level),
        {{"channel", channel}, {"level", int64_t{level}}, OptionalNumber("db", LevelDb(level))}};
}

DecodedNotification Status(uint32_t value) {
    const DeviceStatus s = DecodeStatus(unit::DecodeStatusByte(value));
    return {"status", "status: " + StatusText(s), StatusFields(s)};
}

DecodedNotification Mute(uint32_t value) {
    const auto [selector, muted] = unit::DecodeMute(value);
    const NotifyName mute = NameOf(selector, unit::MuteChannelOf(selector),
                                   "mute selector " + std::to_string(selector));
    return {"mute", mute.name + ": " + (muted ? "on" : "off"), {{"mute", mute}, {"muted", muted}}};
}

DecodedNotification Gesture(uint32_t value) {
    const uint8_t function = unit::DecodeGesture(value);
    const Setting& shake = unit::SettingOf(unit::SettingId::Shake);
    // Just these two functions count as known, and the test comes before any lookup in the shake
    // setting. Any other code is reported as unknown, even if that setting's table were to list
    // it.
    const bool known =
        function == unit::kGestureMaximizeLevel || function == unit::kGestureToggleWindow;
    const NotifyName name{function, known ? SettingValueId(shake, function) : unit::kUnknownId,
                          known ? SettingWord(shake, function) : "gesture " + Hex(function)};
    // For an unknown function the text shows the whole packed value, while the field keeps the
    // function code alone.
    return {"gesture",
            known ? "shake: " + name.name : "gesture: " + Hex(value, 8),
            {{"function", name}}};
}

// The reported number is the code taken from the status value, not the status value itself. A
// format with an empty text is shown as "none", so the line never ends in a blank name.
NotifyName AudioFormat(uint8_t statusValue) {
    const uint8_t code = AudioFormatCode(statusValue);
    const unit::AudioFormat format = unit::AudioFormatOf(code);
    const std::string text = unit::AudioFormatText(format);
    return {code, unit::AudioFormatId(format), text.empty() ? "none" : text};
}

DecodedNotification AudioStatus(uint32_t value) {
    const auto [inCode, outCode] = unit::DecodeAudioStatus(value);
    const NotifyName in = AudioFormat(inCode), out = AudioFormat(outCode);
    return {"audio", "audio: in " + in.name + ", out " + out.name, {{"in", in}, {"out", out}}};
}

DecodedNotification Event(uint32_t value) {
    const unit::EventNotice event = unit::DecodeEvent(value);
    const unit::Named* key = unit::EventKeyOf(event.selector);
    // The action is looked up from selector and value together, so the key can be known while the
    // action is not.
    const unit::EventAction* action = unit::EventActionOf(event);
    const std::string numbers =
        "event " + std::to_string(event.selector) + ": value " + std::to_string(event.value);
    // The text uses names when both lookups succeed and raw numbers otherwise: selector 7 with
    // value 2 and no action reads "event 7: value 2". The fields are filled one by one, so a known
    // key keeps its name there.
    return {"event",
            key && action ? std::string(key->name) + ": " + action->name : numbers,
            {{"key", NameOf(event.selector, key, "event " + std::to_string(event.selector))},
             {"action", action ? NotifyName{event.value, action->id, action->name}
                               : NotifyName{event.value, unit::kUnknownId,
                                            "value " + std::to_string(event.value)}}}};
}

} // namespace

std::vector<NotifyField> StatusFields(const DeviceStatus& s) {
    return {{"byte", int64_t{s.byte}},
            {"mode_code", int64_t{s.modeCode}},
            {"style", NotifyName{std::nullopt, s.styleId, s.style}},
            {"style_mutes_microphone", s.micMuteStyle},
            {"rec_mic", s.recMic},
            {"skype_mode", s.skypeMode},
            {"style_lock", s.styleLock}};
}

DecodedNotification DecodeNotification(uint32_t type, uint32_t value) {
    switch (type) {
    case TLX27N_NOTIFY_LEVEL:
        return Level(value);
    case TLX27N_NOTIFY_STATUS:
        return Status(value);
    case TLX27N_NOTIFY_MUTE:
        return Mute(value);
    case TLX27N_NOTIFY_ATTENUATOR: {
        const bool on = unit::DecodeAttenuatorOn(value);
        return {"attenuator", std::string("attenuator: ") + (on ? "ON" : "OFF"), {{"on", on}}};
    }
    case TLX27N_NOTIFY_GESTURE:
        return Gesture(value);
    case TLX27N_NOTIFY_AUDIO_STATUS:
        return AudioStatus(value);
    case TLX27N_NOTIFY_EVENT:
        return Event(value);
    case TLX27N_NOTIFY_RESTART:
        return {"restart",
                "restart notice: value " + std::to_string(unit::DecodeRestart(value)),
                {{"code", int64_t{unit::DecodeRestart(value)}}}};
    // The value is not used for this type; the kind alone tells the whole story.
    case TLX27N_NOTIFY_LINK_LOST:
        return {"link-lost", "link lost", {}};
    default:
        // An unrecognised type is not an error. It carries no fields, so its type and value appear
        // in the text alone.
        return {"other", "notification " + std::to_string(type) + ": value " + Hex(value, 8), {}};
    }
}

// An object must be open in `json`, since every field starts with a key.
void WriteFields(JsonWriter& json, const std::vector<NotifyField>& fields) {
    for (const auto& f : fields) {
        json.Key(f.key);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    json.Null();
                } else if constexpr (std::is_same_v<T, bool>) {
                    json.Bool(v);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    json.Int(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    json.Number(v);
                } else if constexpr (std::is_same_v<T, NotifyName>) {
                    v.value ? json.Enumeration(*v.value, v.id, v.name)
                            : json.Enumeration(v.id, v.name);
                } else {
                    // What is left at this point is std::string. A new alternative in the variant
                    // needs its own branch above this one.
                    json.String(v);
                }
            },
            f.value);
    }
}

} // namespace tlx27nctl
