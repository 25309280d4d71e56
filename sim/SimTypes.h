// SPDX-License-Identifier: MIT
// Value types of the simulated unit: its state, its options, faults and the report logs.
#pragma once

#include "sim/HostileShapes.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tlx27n::sim {

inline constexpr uint16_t kVendorId = 0x2A5C;
inline constexpr uint16_t kProductStandard = 0x4014;       // device type 1, standard (stereo)
inline constexpr uint16_t kProductNarrowBand = 0x4015;     // device type 2, narrow band (monaural)
inline constexpr uint16_t kProductWideBand = 0x4016;       // device type 3, wide band (recording)
inline constexpr uint16_t kProductFirmwareUpdate = 0x4017; // device type 4, firmware-update state

// Device type 1 to 4 for one of the four product IDs, 0 for any other product.
int TypeOfProduct(uint16_t productId);
// Product ID of device type 1 to 4; 0 for any other type.
uint16_t ProductOfType(int type);

enum class Orientation : uint8_t { Upright, Lying };

// Selectors of the level and mute commands and notifications.
enum class Channel : uint8_t { Microphone = 0, Speaker = 1, Third = 2 };

// One volume of the unit in 1/256 dB (USB audio convention); 0x8000 (-32768) is silence.
struct Level {
    int16_t value = 0;
    int16_t min = 0;
    int16_t max = 0;
    bool operator==(const Level&) const = default;
};

// What the PC reported back to the unit with the report-result command.
struct ResultReport {
    uint8_t function = 0;
    uint8_t result = 0;
    bool operator==(const ResultReport&) const = default;
};

// What the firmware-update state keeps across restarts.
struct FirmwareStore {
    uint16_t returnProductId = kProductStandard; // product the unit comes back as after the update
    std::vector<uint8_t> image;                  // the last image the unit received
    bool operator==(const FirmwareStore&) const = default;
};

// The whole state of the unit. Settings survive restarts; a reset restores the defaults.
struct UnitState {
    uint16_t productId = kProductStandard; // the product the unit enumerates (or comes back) with
    std::string modelTag = "T27N";         // four characters, sent in the identify reply
    std::string version = "01.08";         // five characters, sent in the identify reply

    Orientation orientation = Orientation::Upright;
    bool skypeMode = false;
    uint8_t fixedStyle = 0;            // 0 unfixed, 0x13 Active, 0x11 Relax, 1 to 3 recording modes
    std::optional<uint8_t> forcedMode; // a mode code that overrides the derived one
    bool micMuted = false;
    bool speakerMuted = false;
    bool touchMuted = false;
    bool offHook = false;
    std::array<Level, 3> levels{Level{-2560, -10240, 0}, Level{-6400, -12800, 0},
                                Level{0, -12800, 0}};
    uint8_t shakeFunction = 1; // 0 off, 1 open/close the controller, 0x10 maximise the level
    uint8_t shiftSound = 0;    // 0 on, 1 off
    uint8_t attenuator = 0;    // 0 off, 1 on
    uint8_t audioIn = 0;       // audio status: format code in the high nibble, streaming in the low
    uint8_t audioOut = 0;
    uint8_t skypeIndicator = 0;
    std::array<uint8_t, 5> gesture{};   // the last gesture notification's value bytes
    std::array<uint8_t, 3> lastEvent{}; // the last event notification's value bytes

    std::vector<ResultReport> results; // every report-result request, oldest first
    int resets = 0;                    // reset requests and resets on the unit
    uint8_t lastResetValue = 0;
    int shiftSounds = 0; // style-shift sounds the unit played
    // Parameter bytes of the commands the unit only stores (by device command number).
    std::map<uint8_t, std::vector<uint8_t>> registers;
    FirmwareStore firmware;

    bool operator==(const UnitState&) const = default;
};

// The mode code (status bits 5 to 0) the unit reports in its present state.
uint8_t ModeCode(const UnitState& state);
// The status byte: bit 7 Skype mode, bit 6 style lock, bits 5 to 0 the mode code.
uint8_t StatusByte(const UnitState& state);

// One unsolicited notification: its type and value bytes b4 to b8.
struct Notice {
    uint8_t type = 0;
    std::array<uint8_t, 5> value{};
    bool operator==(const Notice&) const = default;
};

// Layout of the HID reports, as the report descriptor declares it.
struct ReportFormat {
    uint8_t reportId = 0;       // 0: the descriptor declares no report IDs
    int inputValues = 35;       // 8-bit vendor-defined input values (11 to 255)
    int outputValues = 35;      // 8-bit vendor-defined output values (5 to 255)
    bool extraControls = false; // also declare non-vendor controls around the vendor values
    // Controls of a misbehaving unit after the vendor values; the reports then carry report
    // ID 1 unless reportId names another.
    HostileShape hostile = HostileShape::None;
};

// A hidraw entry of another device in the same root.
struct ExtraEntry {
    int number = 0;
    uint16_t vendorId = 0x046D;
    uint16_t productId = 0xC52B;
    bool unreadable = false; // a directory without uevent and report descriptor, and no node
};

struct SimOptions {
    uint16_t productId = kProductStandard;
    std::string version = "01.08"; // "1.08" is taken as "01.08"
    std::string modelTag = "T27N";
    int hidrawNumber = 0;
    bool renumberOnReplug = false; // every plug after the first takes the next hidraw number
    ReportFormat format;
    std::vector<ExtraEntry> extraEntries;
    bool plugged = true;      // plug in at construction
    bool pacing = false;      // at most one report per 1 ms frame in each direction
    bool replyToSets = false; // answer set requests too (status 0, no data)
    std::chrono::milliseconds restartDelay{1500};   // time away during a restart
    std::chrono::milliseconds resetDuration{200};   // time a reset takes before its reply
    std::map<std::string, std::string> modeOptions; // read by the unit's modes
};

enum class FaultKind : uint8_t {
    NoReply,       // the request is not answered
    LateReply,     // the reply comes `value` ms late
    WrongSequence, // the reply carries byte 2 = `value` (-1: the request's number plus 1, bit 7
                   // set)
    BadStatus,     // the reply carries status `value` (-1: 1)
    WrongModel,    // the identify reply carries `tag` (empty: "X27N")
    Garbage,       // the reply is replaced by random bytes that are neither reply nor notification
    ShortReport,   // the reply message is cut to `value` bytes (-1: 4; report ID included)
    UnplugOnRequest,     // the unit unplugs when the request arrives, without answering it
    UnplugAfterRequests, // the unit unplugs after it has handled `value` requests
};

// One injected fault. It applies to the next request that it fits (reply faults only fit
// requests that get a reply, sequence and status faults only replies that carry them, model
// faults only identify); one-shot unless sticky.
struct Fault {
    FaultKind kind = FaultKind::NoReply;
    int value = -1;
    std::string tag;
    std::optional<uint8_t> requestKind; // only requests whose byte 0 is this (2, 3, 0x12)
    std::optional<uint8_t> command;     // only requests of this device command
    bool sticky = false;

    static Fault Of(FaultKind kind, int value = -1) {
        Fault f;
        f.kind = kind;
        f.value = value;
        return f;
    }
    static Fault NoReply() { return Of(FaultKind::NoReply); }
    static Fault Late(int ms) { return Of(FaultKind::LateReply, ms); }
    static Fault WrongSequence(int byte2 = -1) { return Of(FaultKind::WrongSequence, byte2); }
    static Fault Status(int status = 1) { return Of(FaultKind::BadStatus, status); }
    static Fault Model(std::string modelTag) {
        Fault f = Of(FaultKind::WrongModel);
        f.tag = std::move(modelTag);
        return f;
    }
    static Fault Garbage() { return Of(FaultKind::Garbage); }
    static Fault Short(int length = 4) { return Of(FaultKind::ShortReport, length); }
    static Fault UnplugOn(uint8_t deviceCommand) {
        return Of(FaultKind::UnplugOnRequest).OnlyCommand(deviceCommand);
    }
    static Fault UnplugAfter(int requests) { return Of(FaultKind::UnplugAfterRequests, requests); }

    Fault OnlyCommand(uint8_t deviceCommand) const {
        Fault f = *this;
        f.command = deviceCommand;
        return f;
    }
    Fault OnlyKind(uint8_t kind0) const {
        Fault f = *this;
        f.requestKind = kind0;
        return f;
    }
    Fault Sticky() const {
        Fault f = *this;
        f.sticky = true;
        return f;
    }
    bool operator==(const Fault&) const = default;
};

using Clock = std::chrono::steady_clock;

// One message a client wrote to the unit's node.
struct ReceivedReport {
    Clock::time_point time;
    int connection = 0;
    std::vector<uint8_t> message; // as written: report ID first
    std::vector<uint8_t> logical; // the vendor-defined bytes; empty when the message was rejected
    bool accepted = false;        // the report ID was right
};

// One message the unit sent to every open connection.
struct SentReport {
    Clock::time_point time;
    std::vector<uint8_t> message; // as sent: report ID first only when the descriptor has IDs
    int recipients = 0;
};

// A consistent view of the unit for assertions.
struct Snapshot {
    UnitState state;
    bool plugged = false;
    int hidrawNumber = 0;
    int connections = 0;
    std::vector<ReceivedReport> received;
    std::vector<SentReport> sent;
    std::vector<Fault> faults; // faults still pending
    std::string lastError;     // why the last plug-in failed, empty when it did not
    uint16_t comingBackAs = 0; // the product a restart in progress comes back as; 0: none
};

} // namespace tlx27n::sim
