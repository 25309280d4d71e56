// SPDX-License-Identifier: MIT
#include "sim/UnitModel.h"

#include <algorithm>
#include <stdexcept>

namespace tlx27n::sim::model {
namespace {

// Changes the unit's state for keys, turns, shakes, levels, mutes and resets, and returns the
// notifications each change causes. Most functions run their change inside Apply, which copies the
// state first and lets StateNotices compare that copy with the result. Notices a change pushes
// itself therefore come before those found by the comparison. Nothing is sent here: the caller
// gets Effects, whose notices are in sending order and whose restartAs still has to be carried
// out.
constexpr uint8_t kEventType = 50;
constexpr uint8_t kSpeakerKeys = 1, kMicKeys = 2, kMicMuteKey = 3, kSpeakerMuteKey = 4;
constexpr uint8_t kHookLifted = 5, kHookDown = 6;

// Also kept in lastEvent, so a later get of command 50 answers with the event reported last.
void Event(UnitState& s, std::vector<Notice>& out, uint8_t key, uint8_t value) {
    s.lastEvent = {key, value, 0};
    out.push_back({kEventType, {key, value, 0, 0, 0}});
}

// The notifications the unit sends for a change of its state: status, levels, attenuator.
void StateNotices(const UnitState& before, const UnitState& after, std::vector<Notice>& out) {
    // The status byte is compared as a whole, so several changes in one step give one notice, and
    // a change undone within the step gives none.
    if (StatusByte(before) != StatusByte(after)) {
        out.push_back({1, {StatusByte(after)}});
    }
    for (uint8_t i = 0; i < after.levels.size(); ++i) {
        const int16_t v = after.levels[i].value;
        if (before.levels[i].value != v) {
            out.push_back({0, {i, HighByte(v), LowByte(v)}});
        }
    }
    if (before.attenuator != after.attenuator) {
        out.push_back({27, {after.attenuator}});
    }
}

// The copy is a full one, so a change may even replace the whole state, as Reset does.
template <class Change> Effects Apply(UnitState& s, Change&& change) {
    const UnitState before = s;
    Effects effects;
    change(effects);
    StateNotices(before, s, effects.notices);
    return effects;
}

// With a range of -100 to 0, 50 becomes 0 and -200 becomes -100, while -32768 passes unchanged.
// The range needs min no greater than max, as std::clamp requires.
int16_t Clamp(const Level& level, int value) {
    if (value == -32768) {
        return -32768; // silence is always accepted
    }
    return static_cast<int16_t>(std::clamp<int>(value, level.min, level.max));
}

// Whatever is not the speaker counts as the microphone, so SetHostMute has to refuse Third before
// it calls this.
bool& MuteOf(UnitState& s, Channel channel) {
    return channel == Channel::Speaker ? s.speakerMuted : s.micMuted;
}

} // namespace

std::string NormalizeVersion(const std::string& version) {
    if (version.empty() || version.size() > 5) {
        throw std::invalid_argument("version must have one to five characters: " + version);
    }
    // The length check must come first: 5 - size() is unsigned and would wrap for a longer string.
    return std::string(5 - version.size(), '0') + version;
}

void CheckModelTag(const std::string& tag) {
    if (tag.size() != 4) {
        throw std::invalid_argument("model tag must have four characters: " + tag);
    }
}

// ApplySet and Query ask this before they touch the registers, so it also bounds which commands
// can be stored there.
bool KnownCommand(uint8_t c) {
    return c <= 6 || (c >= 16 && c <= 29) || c == 32 || (c >= 48 && c <= 71 && c != 51 && c != 62);
}

Effects PressMicMuteKey(UnitState& s) {
    return Apply(s, [&](Effects& e) {
        s.micMuted = !s.micMuted;
        // The key event carries 1 for muted and 2 for unmuted, and goes ahead of a status notice
        // the toggle may cause.
        Event(s, e.notices, kMicMuteKey, s.micMuted ? 1 : 2);
    });
}

Effects PressSpeakerMuteKey(UnitState& s) {
    return Apply(s, [&](Effects& e) {
        s.speakerMuted = !s.speakerMuted;
        Event(s, e.notices, kSpeakerMuteKey, s.speakerMuted ? 1 : 2);
    });
}

// One hook key: it lifts the hook when it is down and puts it down when it is lifted; the
// press and the release are both reported.
Effects PressHookKey(UnitState& s) {
    Effects e;
    s.offHook = !s.offHook;
    // Chosen after the toggle and used for both events: lifting reports key 5 with 1 and then 0,
    // putting down key 6 with 1 and then 0.
    const uint8_t key = s.offHook ? kHookLifted : kHookDown;
    Event(s, e.notices, key, 1);
    Event(s, e.notices, key, 0);
    return e;
}

Effects Turn(UnitState& s, Orientation orientation) {
    return Apply(s, [&](Effects&) {
        const uint8_t before = ModeCode(s);
        s.orientation = orientation;
        // Turning to the orientation the unit already has leaves the mode code alone and counts no
        // sound.
        if (ModeCode(s) != before && s.shiftSound == 0) {
            ++s.shiftSounds;
        }
    });
}

Effects Shake(UnitState& s) {
    Effects e;
    s.gesture = {0x01, 0x80, 0x40, 0x20, s.shakeFunction};
    // The gesture is stored even when the shake function is 0; only the notice is left out.
    if (s.shakeFunction != 0) {
        e.notices.push_back({48, s.gesture});
    }
    return e;
}

Effects SetLevel(UnitState& s, Channel channel, int16_t value, bool byKeys) {
    const auto index = static_cast<std::size_t>(channel);
    // Third has no keys, so byKeys is ignored for it; otherwise its change would be reported as
    // microphone keys.
    const bool keys = byKeys && channel != Channel::Third;
    const uint8_t key = channel == Channel::Speaker ? kSpeakerKeys : kMicKeys;
    Effects e = Apply(s, [&](Effects& inner) {
        if (keys) {
            Event(s, inner.notices, key, 1);
        }
        s.levels[index].value = Clamp(s.levels[index], value);
    });
    // Pushed after Apply has added the level notice, which gives the order press, level, release.
    // If clamping leaves the level as it was, press and release are still reported.
    if (keys) {
        Event(s, e.notices, key, 0);
    }
    return e;
}

Effects SetHostMute(UnitState& s, Channel channel, bool muted) {
    if (channel == Channel::Third) {
        throw std::invalid_argument("the PC mutes only the microphone and the speaker");
    }
    return Apply(s, [&](Effects& e) {
        MuteOf(s, channel) = muted;
        // Sent on each request, even when the mute was already in that state; a status notice
        // follows only if the status byte changed.
        e.notices.push_back({17, {static_cast<uint8_t>(channel), muted ? uint8_t{1} : uint8_t{0}}});
    });
}

Effects SetTouchMute(UnitState& s, bool muted) {
    return Apply(s, [&](Effects& e) {
        s.touchMuted = muted;
        e.notices.push_back({17, {2, muted ? uint8_t{1} : uint8_t{0}}});
    });
}

Effects SetSkypeMode(UnitState& s, bool on) {
    return Apply(s, [&](Effects&) { s.skypeMode = on; });
}

Effects SetAudioStatus(UnitState& s, uint8_t in, uint8_t out) {
    Effects e;
    s.audioIn = in;
    s.audioOut = out;
    e.notices.push_back({49, {in, out}});
    return e;
}

// The change writes to the state directly, so levels set here are not clamped. Only differences in
// status, levels and attenuator are notified.
Effects Modify(UnitState& s, const std::function<void(UnitState&)>& change) {
    return Apply(s, [&](Effects&) { change(s); });
}

// A reset restores the factory settings; the hardware (product, ranges, firmware) and the
// records stay. A narrow-band unit returns to the standard mode, a wide-band unit stays wide
// band; both restart for it, except for the reset that follows a restart (value 5).
Effects Reset(UnitState& s, uint8_t value) {
    Effects e = Apply(s, [&](Effects&) {
        // A field not copied below falls back to its default, so a new field that must survive a
        // reset has to be added here.
        UnitState fresh;
        for (std::size_t i = 0; i < s.levels.size(); ++i) {
            fresh.levels[i].min = s.levels[i].min;
            fresh.levels[i].max = s.levels[i].max;
            // Needs the limits copied first, because the default level is fitted into this unit's
            // own range.
            fresh.levels[i].value = Clamp(fresh.levels[i], fresh.levels[i].value);
        }
        fresh.productId = s.productId;
        fresh.modelTag = s.modelTag;
        fresh.version = s.version;
        fresh.orientation = s.orientation;
        fresh.offHook = s.offHook;
        fresh.audioIn = s.audioIn;
        fresh.audioOut = s.audioOut;
        fresh.results = s.results;
        fresh.resets = s.resets + 1;
        fresh.lastResetValue = value;
        fresh.shiftSounds = s.shiftSounds;
        fresh.firmware = s.firmware;
        s = std::move(fresh);
    });
    const int type = TypeOfProduct(s.productId);
    if (value != kResetAfterRestart && (type == 2 || type == 3)) {
        e.restartAs = type == 2 ? kProductStandard : kProductWideBand;
    }
    return e;
}

Effects ResetOnUnit(UnitState& s) {
    Effects e = Reset(s, 0);
    // Put in front so that the reset is announced before the status, level and attenuator notices
    // it caused.
    e.notices.insert(e.notices.begin(), Notice{kResetCommand, {0}});
    return e;
}

} // namespace tlx27n::sim::model
