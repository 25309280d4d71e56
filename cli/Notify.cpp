#include "Notify.h"

#include "Json.h"
#include "Settings.h"
#include "Words.h"
#include "tlx27n.h"

namespace tlx27nctl {
namespace {

// The gesture and the audio status notifications (device commands 48 and 49).
constexpr uint32_t kNotifyGesture = 48;
constexpr uint32_t kNotifyAudioStatus = 49;

NotifyField OptionalNumber(std::string key, std::optional<double> value) {
    NotifyField field{std::move(key), {}};
    if (value) {
        field.value = *value;
    }
    return field;
}

uint8_t Byte(uint32_t value, int shift) {
    return static_cast<uint8_t>((value >> shift) & 0xFF);
}

std::string ChannelName(uint8_t selector) {
    switch (selector) {
    case 0:
        return "microphone";
    case 1:
        return "speaker";
    case 2:
        return "volume 2";
    default:
        return "channel " + std::to_string(selector);
    }
}

DecodedNotification Level(uint32_t value) {
    const uint8_t selector = Byte(value, 16);
    const auto level = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
    const auto db = LevelDb(level);
    return {
        "level",
        ChannelName(selector) + " level: " + LevelText(level),
        {{"channel", ChannelName(selector)}, {"level", int64_t{level}}, OptionalNumber("db", db)}};
}

DecodedNotification Status(uint32_t value) {
    const DeviceStatus s = DecodeStatus(Byte(value, 0));
    return {"status",
            "status: " + StatusText(s),
            {{"style", s.style},
             {"mode_code", int64_t{s.modeCode}},
             {"skype_mode", s.skypeMode},
             {"style_lock", s.styleLock},
             {"rec_mic", s.recMic}}};
}

DecodedNotification Mute(uint32_t value) {
    const uint8_t selector = Byte(value, 8);
    const bool muted = Byte(value, 0) != 0;
    static const char* const kNames[] = {"microphone mute", "speaker mute", "touch mute"};
    const std::string name =
        selector < 3 ? kNames[selector] : "mute selector " + std::to_string(selector);
    return {"mute",
            name + ": " + (muted ? "on" : "off"),
            {{"channel", selector < 3 ? ChannelName(selector) : name}, {"muted", muted}}};
}

DecodedNotification Gesture(uint32_t value) {
    const uint8_t function = Byte(value, 0);
    const Setting* shake = FindSetting("shake");
    if (function == 0x10 || function == 0x01) {
        const std::string name = SettingWord(*shake, function);
        return {"gesture", "shake: " + name, {{"function", int64_t{function}}, {"name", name}}};
    }
    return {"gesture", "gesture: " + Hex(value, 8), {{"function", int64_t{function}}}};
}

DecodedNotification AudioStatus(uint32_t value) {
    const std::string in = AudioFormatText(AudioFormatCode(Byte(value, 8)));
    const std::string out = AudioFormatText(AudioFormatCode(Byte(value, 0)));
    return {"audio",
            "audio: in " + (in.empty() ? std::string("none") : in) + ", out " +
                (out.empty() ? std::string("none") : out),
            {{"in", in}, {"out", out}}};
}

DecodedNotification Event(uint32_t value) {
    const uint8_t selector = Byte(value, 16);
    const uint8_t event = Byte(value, 8);
    std::string text;
    switch (selector) {
    case 1:
    case 2:
        text = std::string(selector == 1 ? "speaker" : "microphone") +
               " volume keys: " + (event != 0 ? "changing" : "released");
        break;
    case 3:
    case 4: {
        const std::string key = selector == 3 ? "microphone mute key: " : "speaker mute key: ";
        if (event == 1 || event == 2) {
            text = key + "pressed (" + (event == 1 ? "muted" : "unmuted") + ")";
        } else if (event == 0) {
            text = key + "released";
        }
        break;
    }
    case 5:
        text = event != 0 ? "hook key: lifted" : "hook key: released";
        break;
    case 6:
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
        const bool on = Byte(value, 0) != 0;
        return {"attenuator", std::string("attenuator: ") + (on ? "ON" : "OFF"), {{"on", on}}};
    }
    case kNotifyGesture:
        return Gesture(value);
    case kNotifyAudioStatus:
        return AudioStatus(value);
    case TLX27N_NOTIFY_EVENT:
        return Event(value);
    case TLX27N_NOTIFY_RESTART:
        return {"restart",
                "restart notice: value " + std::to_string(Byte(value, 0)),
                {{"code", int64_t{Byte(value, 0)}}}};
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
