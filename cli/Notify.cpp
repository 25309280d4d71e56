#include "Notify.h"

#include "Json.h"
#include "Settings.h"
#include "Words.h"
#include "tlx27n.h"
#include "unit/Notices.h"

namespace tlx27nctl {
namespace {

namespace unit = tlx27n::unit;

NotifyField OptionalNumber(std::string key, std::optional<double> value) {
    NotifyField field{std::move(key), {}};
    if (value) {
        field.value = *value;
    }
    return field;
}

std::string ChannelName(uint8_t selector) {
    switch (selector) {
    case unit::kSelectorMic:
        return "microphone";
    case unit::kSelectorSpeaker:
        return "speaker";
    case unit::kSelectorVolume2:
        return "volume 2";
    default:
        return "channel " + std::to_string(selector);
    }
}

DecodedNotification Level(uint32_t value) {
    const auto [selector, level] = unit::DecodeLevel(value);
    const auto db = LevelDb(level);
    return {
        "level",
        ChannelName(selector) + " level: " + LevelText(level),
        {{"channel", ChannelName(selector)}, {"level", int64_t{level}}, OptionalNumber("db", db)}};
}

DecodedNotification Status(uint32_t value) {
    const DeviceStatus s = DecodeStatus(unit::DecodeStatusByte(value));
    return {"status",
            "status: " + StatusText(s),
            {{"style", s.style},
             {"mode_code", int64_t{s.modeCode}},
             {"skype_mode", s.skypeMode},
             {"style_lock", s.styleLock},
             {"rec_mic", s.recMic}}};
}

DecodedNotification Mute(uint32_t value) {
    const auto [selector, muted] = unit::DecodeMute(value);
    static const char* const kNames[] = {"microphone mute", "speaker mute", "touch mute"};
    const std::string name =
        selector < 3 ? kNames[selector] : "mute selector " + std::to_string(selector);
    return {"mute",
            name + ": " + (muted ? "on" : "off"),
            {{"channel", selector < 3 ? ChannelName(selector) : name}, {"muted", muted}}};
}

DecodedNotification Gesture(uint32_t value) {
    const uint8_t function = unit::DecodeGesture(value);
    if (function == unit::kGestureMaximizeLevel || function == unit::kGestureToggleWindow) {
        const std::string name = SettingWord(unit::SettingOf(unit::SettingId::Shake), function);
        return {"gesture", "shake: " + name, {{"function", int64_t{function}}, {"name", name}}};
    }
    return {"gesture", "gesture: " + Hex(value, 8), {{"function", int64_t{function}}}};
}

DecodedNotification AudioStatus(uint32_t value) {
    const auto [inCode, outCode] = unit::DecodeAudioStatus(value);
    const std::string in = AudioFormatText(AudioFormatCode(inCode));
    const std::string out = AudioFormatText(AudioFormatCode(outCode));
    return {"audio",
            "audio: in " + (in.empty() ? std::string("none") : in) + ", out " +
                (out.empty() ? std::string("none") : out),
            {{"in", in}, {"out", out}}};
}

DecodedNotification Event(uint32_t value) {
    const auto [selector, event] = unit::DecodeEvent(value);
    std::string text;
    switch (selector) {
    case unit::kEventSpeakerVolumeKeys:
    case unit::kEventMicVolumeKeys:
        text = std::string(selector == unit::kEventSpeakerVolumeKeys ? "speaker" : "microphone") +
               " volume keys: " + (event != unit::kEventReleased ? "changing" : "released");
        break;
    case unit::kEventMicMuteKey:
    case unit::kEventSpeakerMuteKey: {
        const std::string key =
            selector == unit::kEventMicMuteKey ? "microphone mute key: " : "speaker mute key: ";
        if (event == unit::kEventMuted || event == unit::kEventUnmuted) {
            text = key + "pressed (" + (event == unit::kEventMuted ? "muted" : "unmuted") + ")";
        } else if (event == unit::kEventReleased) {
            text = key + "released";
        }
        break;
    }
    case unit::kEventHookLifted:
        text = event != 0 ? "hook key: lifted" : "hook key: released";
        break;
    case unit::kEventHookPutDown:
        text = event != 0 ? "hook key: put down" : "hook key: released";
        break;
    default:
        break;
    }
    if (text.empty()) {
        text = "event " + std::to_string(selector) + ": value " + std::to_string(event);
    }
    return {"event", text, {{"selector", int64_t{selector}}, {"event", int64_t{event}}}};
}

} // namespace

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
    case TLX27N_NOTIFY_LINK_LOST:
        return {"link-lost", "link lost", {}};
    default:
        return {"other", "notification " + std::to_string(type) + ": value " + Hex(value, 8), {}};
    }
}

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
                } else {
                    json.String(v);
                }
            },
            f.value);
    }
}

} // namespace tlx27nctl
