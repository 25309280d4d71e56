// SPDX-License-Identifier: MIT
// `firmware update FILE`: the whole update, as the controller's update worker runs it. Check the
// file; restart the unit into its firmware-update state (control code 41 with 1) unless it is
// there already; wait for it to come back as device type 4; read its firmware-mode version
// (code 113); transfer the image (code 112) with progress, once more after a first failure;
// wait for the unit to come back in its normal state and check its new version. Each stage is a
// line of text, or under --json a "stage" event.
#include "Commands.h"
#include "Console.h"
#include "FirmwareImage.h"
#include "FirmwareVersion.h"
#include "Signals.h"
#include "Words.h"

#include <functional>
#include <thread>

namespace tlx27nctl {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kDefaultWait{110'000}; // for each restart of the unit
constexpr milliseconds kRetryPause{5'000};    // before the second transfer attempt
constexpr int kRestartAttempts = 4;

constexpr const char* kDoNotDisconnect =
    "\ntlx27nctl: the firmware update cannot be interrupted safely; it goes on. "
    "Do not disconnect the unit.\n";

struct Update {
    const std::vector<uint8_t>& file;
    InterruptScope& interrupts; // from the restart on, interrupts do not end the program
    milliseconds wait;
    std::string newVersion; // the first 5 bytes of the image's version field
    Output& out;
};

// A stage of the update: its line of text, or its event with the members `more` adds.
void Stage(Output& out, const char* stage, const std::string& message,
           const std::function<void(JsonWriter&)>& more = {}) {
    if (!out.Json()) {
        out.Say(message);
        return;
    }
    out.Event("stage", [&](JsonWriter& json) {
        json.Member("stage", stage).Member("message", message);
        if (more) {
            more(json);
        }
    });
}

void WriteVersion(JsonWriter& json, const char* key, const std::string& version) {
    json.Key(key);
    version.empty() ? json.Null() : json.String(version);
    json.Key(std::string(key) + "_number");
    version.empty() ? json.Null()
                    : json.Number(tlx27n::VersionNumber(tlx27n::ParseVersion(version)));
}

// Waits for the unit to be present with an accepted type; an interrupt ends the wait early.
// Returns the exit code: kExitOk, or the failure after saying what did not happen.
int WaitFor(Update& u, const std::function<bool(int32_t)>& accept, const char* failure,
            const char* interrupted = "interrupted; the unit may be left in its firmware-update "
                                      "state: run the update again to finish it") {
    const int32_t type =
        WaitForUnit([&](int32_t t) { return accept(t) || u.interrupts.Interrupted(); }, u.wait);
    if (accept(type)) {
        return kExitOk;
    }
    if (u.interrupts.Interrupted()) {
        return u.out.Fail(kExitCancelled, interrupted);
    }
    return u.out.Fail(kExitTimeout, failure);
}

bool InFirmwareState(int32_t type) {
    return type == TLX27N_TYPE_FIRMWARE_UPDATE;
}

void OnProgress(int32_t percent, uintptr_t user) {
    reinterpret_cast<Progress*>(user)->Show(percent);
}

// One transfer attempt on the unit in its firmware-update state.
int32_t Transfer(Update& u, int attempt) {
    Stage(u.out, "transfer", "Writing the firmware (attempt " + std::to_string(attempt) + ")...",
          [&](JsonWriter& json) { json.Member("attempt", attempt); });
    OpenStatus status = OpenStatus::Open;
    std::string message;
    auto unit = Unit::Open(nullptr, status, message);
    if (!unit) {
        Error(message);
        return TLX27N_ERR_TIMEOUT;
    }
    if (const int32_t r = unit->VersionResult(); r != TLX27N_OK) {
        Error("the unit does not answer in its firmware-update state: " + ResultText(r));
        return r;
    }
    Progress progress("Updating firmware", u.out);
    TLX27N_FWUPDATE record{u.file.data(), static_cast<uint32_t>(u.file.size()), &OnProgress,
                           reinterpret_cast<uintptr_t>(&progress)};
    u.interrupts.SetWarning(kDoNotDisconnect);
    const int32_t result = unit->Control(TLX27N_CTL_FIRMWARE_UPDATE, &record);
    progress.Finish();
    u.interrupts.SetWarning(nullptr);
    return result;
}

// Checks the unit and the image against each other; asks for confirmation.
int Prepare(const Invocation& inv, Output& out, const std::string& newVersion, Unit& unit) {
    const int32_t type = unit.Type();
    if (type == TLX27N_TYPE_WIDE_BAND) {
        return out.Fail(kExitRefused,
                        "the firmware of a unit in Wide band (dedicated recording) mode cannot be "
                        "updated; change its USB mode first (tlx27nctl set usb-mode standard)");
    }
    const uint32_t fresh = tlx27n::ParseVersion(newVersion);
    const bool inFirmwareState = type == TLX27N_TYPE_FIRMWARE_UPDATE;
    if (inFirmwareState) {
        if (const int32_t r = unit.VersionResult(); r != TLX27N_OK) {
            return out.FailResult("the unit does not answer in its firmware-update state", r);
        }
    }
    const uint32_t installed = tlx27n::ParseVersion(unit.Version());
    const bool notNewer = !inFirmwareState && installed >= fresh;
    std::string message = inFirmwareState
                              ? "The unit is in its firmware-update state."
                              : "Current firmware version: " + tlx27n::FormatVersion(installed);
    message += "\nNew firmware version: " + tlx27n::FormatVersion(fresh);
    if (notNewer && inv.options.force) {
        message += "\nNo update needed; installing anyway (--force).";
    }
    Stage(out, "check", message, [&](JsonWriter& json) {
        WriteVersion(json, "installed_version", inFirmwareState ? "" : unit.Version());
        WriteVersion(json, "new_version", newVersion);
    });
    if (notNewer && !inv.options.force) {
        return out.Fail(kExitRefused, "the installed firmware is not older than the image; no "
                                      "update needed (--force installs it anyway)");
    }
    return Confirm(inv, out, "Start update?", "update cancelled by the user");
}

// Restarts a unit in its normal state into the firmware-update state and waits for it.
int EnterFirmwareState(Update& u, std::unique_ptr<Unit> unit) {
    Block block{};
    block[0] = 1;
    int32_t result = TLX27N_OK;
    for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
        if ((result = unit->Control(TLX27N_CTL_RESTART, block.data())) == TLX27N_OK) {
            break;
        }
    }
    unit.reset();
    if (result != TLX27N_OK) {
        return u.out.FailResult("the unit did not take the restart request", result);
    }
    Stage(u.out, "restart", "Restarting the unit into its firmware-update state...");
    return WaitFor(u, InFirmwareState,
                   "the unit did not come back in its firmware-update state in time");
}

// Both transfer attempts; the unit is closed meanwhile.
int TransferWithRetry(Update& u) {
    int32_t result = TLX27N_OK;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (const int code =
                WaitFor(u, InFirmwareState, "the unit is not in its firmware-update state");
            code != kExitOk) {
            return code;
        }
        result = Transfer(u, attempt);
        if (result == TLX27N_OK) {
            return kExitOk;
        }
        if (attempt == 1) {
            const std::string message = "writing the firmware failed (" + ResultText(result) +
                                        "); trying once more in 5 seconds";
            if (u.out.Json()) {
                Stage(u.out, "retry", message,
                      [&](JsonWriter& json) { WriteResult(json.Key("result"), result); });
            } else {
                Error(message);
            }
            std::this_thread::sleep_for(kRetryPause);
        }
    }
    return u.out.Fail(ExitForResult(result),
                      "failed to write the firmware (" + ResultText(result) +
                          "). Disconnect the unit from the PC, connect it again and run the "
                          "update again.",
                      result);
}

// Waits for the unit to come back in its normal state and checks its version.
int Return(Update& u) {
    Stage(u.out, "return", "Waiting for the unit to restart with its new firmware...");
    const auto normal = [](int32_t t) {
        return t == TLX27N_TYPE_STANDARD || t == TLX27N_TYPE_NARROW_BAND;
    };
    if (const int code =
            WaitFor(u, normal, "the unit did not come back after the update in time",
                    "interrupted; the firmware was written and the unit restarts by itself");
        code != kExitOk) {
        return code;
    }
    int exit = kExitOk;
    auto unit = OpenUnitOrReport(nullptr, u.out, exit);
    if (!unit) {
        return exit;
    }
    if (tlx27n::ParseVersion(unit->Version()) != tlx27n::ParseVersion(u.newVersion)) {
        return u.out.Fail(kExitFailed, "the unit came back with firmware " + unit->Version() +
                                           " instead of " + u.newVersion);
    }
    Stage(u.out, "updated",
          "Firmware updated successfully: version " +
              tlx27n::FormatVersion(tlx27n::ParseVersion(unit->Version())) + " (" +
              DeviceTypeName(unit->Type()) + ").",
          [&](JsonWriter& json) { WriteUnitMembers(json, unit->Type(), unit->Version()); });
    return kExitOk;
}

} // namespace

int RunFirmwareUpdate(const Invocation& inv, Output& out) {
    std::vector<uint8_t> file;
    std::string error;
    if (!ReadImageFile(inv.operands[0], file, error)) {
        return out.Fail(kExitBadFile, error);
    }
    std::string newVersion;
    {
        tlx27n::CFirmFile firm;
        const ImageInfo info = InspectImage(file, firm);
        if (!info.forThisUnit) {
            return out.Fail(kExitBadFile, inv.operands[0] + " cannot be installed: " + info.error);
        }
        std::array<uint8_t, tlx27n::firmformat::kVersionSize> field{};
        firm.GetVersion(field);
        newVersion = VersionText(field.data());
    }

    int exit = kExitOk;
    auto unit = OpenUnitOrReport(nullptr, out, exit);
    if (!unit) {
        return exit;
    }
    if (const int code = Prepare(inv, out, newVersion, *unit); code != kExitOk) {
        return code;
    }
    InterruptScope interrupts;
    Update u{file, interrupts,
             inv.options.timeout ? milliseconds(static_cast<int64_t>(*inv.options.timeout * 1000))
                                 : kDefaultWait,
             newVersion, out};
    if (unit->Type() != TLX27N_TYPE_FIRMWARE_UPDATE) {
        if (const int code = EnterFirmwareState(u, std::move(unit)); code != kExitOk) {
            return code;
        }
    }
    unit.reset();
    if (const int code = TransferWithRetry(u); code != kExitOk) {
        return code;
    }
    return Return(u);
}

} // namespace tlx27nctl
