// SPDX-License-Identifier: MIT
// The `status` output: the unit's state as "key: value" lines, one fact per line, so that
// scripts can pick lines with grep.
#include "sim/tool/Commands.h"
#include "sim/tool/Text.h"

namespace tlx27n::sim::tool {
namespace {

// Gives booleans one fixed spelling, so a grep pattern for one yes/no line works for the others.
const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

// Returns a whole line with its newline, such as "level-mic: 5 (range 0 to 10)", because the range
// has to stand beside the value it limits.
std::string LevelLine(const char* name, const Level& l) {
    return std::string("level-") + name + ": " + std::to_string(l.value) + " (range " +
           std::to_string(l.min) + " to " + std::to_string(l.max) + ")\n";
}

} // namespace

// Reads nearly everything from one snapshot taken at the start, so the lines agree with each other
// even if the unit changes while the text is built. Only the node path is asked of the unit
// separately.
std::string DescribeUnit(const SimUnit& unit) {
    const Snapshot snap = unit.Take();
    const UnitState& s = snap.state;
    const uint8_t status = StatusByte(s);
    std::string out;
    const auto line = [&out](const std::string& key, const std::string& value) {
        out += key + ": " + value + "\n";
    };
    line("product",
         Hex16(s.productId) + " (type " + std::to_string(TypeOfProduct(s.productId)) + ")");
    line("plugged", YesNo(snap.plugged));
    // Zero means no restart to report, and then the line is left out entirely; a script can test
    // for its presence.
    if (snap.comingBackAs != 0) {
        line("restarting-as", Hex16(snap.comingBackAs));
    }
    line("node", unit.NodePath().string());
    line("connections", std::to_string(snap.connections));
    line("model", s.modelTag);
    line("version", s.version);
    // The style lock is bit 6 of the status byte: 0xD3 prints yes, 0x93 prints no. The skype flag
    // comes from the state itself, not from this byte.
    line("status", Hex8(status) + " (mode " + std::to_string(ModeCode(s)) + ", style lock " +
                       YesNo((status & 0x40) != 0) + ", skype " + YesNo(s.skypeMode) + ")");
    line("orientation", s.orientation == Orientation::Upright ? "upright" : "lying");
    line("fixed-style", Hex8(s.fixedStyle));
    // Tests whether a mode is set, not its value, so a forced mode of 0 prints "0" and only an
    // unset one prints "auto".
    line("forced-mode", s.forcedMode ? std::to_string(*s.forcedMode) : "auto");
    line("mic-muted", YesNo(s.micMuted));
    line("speaker-muted", YesNo(s.speakerMuted));
    line("touch-muted", YesNo(s.touchMuted));
    line("hook", s.offHook ? "lifted" : "down");
    // Appended directly because LevelLine already supplies key and newline.
    out += LevelLine("mic", s.levels[0]) + LevelLine("speaker", s.levels[1]) +
           LevelLine("third", s.levels[2]);
    line("shake", Hex8(s.shakeFunction));
    line("shift-sound", Hex8(s.shiftSound));
    line("attenuator", Hex8(s.attenuator));
    line("audio", "in " + Hex8(s.audioIn) + " out " + Hex8(s.audioOut));
    line("skype-indicator", std::to_string(s.skypeIndicator));
    // Joins the results on one line as function/result, the function in hex and the result in
    // decimal, for example "0x1B/0 0x1C/1". An empty list prints "none", so the line is present
    // either way.
    std::string results;
    for (const auto& r : s.results) {
        results += (results.empty() ? "" : " ") + Hex8(r.function) + "/" + std::to_string(r.result);
    }
    line("results", results.empty() ? "none" : results);
    line("resets",
         std::to_string(s.resets) + " (last value " + std::to_string(s.lastResetValue) + ")");
    line("shift-sounds", std::to_string(s.shiftSounds));
    line("firmware-image", std::to_string(s.firmware.image.size()) + " bytes");
    line("faults", std::to_string(snap.faults.size()) + " pending");
    line("received", std::to_string(snap.received.size()) + " reports");
    line("sent", std::to_string(snap.sent.size()) + " reports");
    if (!snap.lastError.empty()) {
        line("last-error", snap.lastError);
    }
    return out;
}

} // namespace tlx27n::sim::tool
