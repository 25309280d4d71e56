// SPDX-License-Identifier: MIT
// `get NAME` and `set NAME VALUE`: one setting in the controller's words.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Settings.h"
#include "Words.h"
#include "unit/DeviceTypes.h"
#include "unit/Notices.h"
#include "unit/Status.h"

#include <chrono>

namespace tlx27nctl {
namespace {

using Offer = tlx27n::unit::Offer;

// Used when --timeout is not given; it limits how long ChangeUsbMode waits for the unit to return.
constexpr auto kDefaultRestartWait = std::chrono::seconds(30);
constexpr const char* kSkypeUnreadable =
    "the Skype indicator cannot be read from the unit; it can only be set";

// The unit in its normal state; null with `exit` set when there is none.
std::unique_ptr<Unit> OpenNormalUnit(Output& out, int& exit) {
    // When no unit opens, `exit` already holds the reason. A unit in its firmware-update state is
    // closed again here, so callers need to test only for null and then return `exit`.
    auto unit = OpenUnitOrReport(nullptr, out, exit);
    if (unit && unit->Type() == TLX27N_TYPE_FIRMWARE_UPDATE) {
        exit = out.Fail(kExitRefused,
                        "the unit is in its firmware-update state; settings are not available");
        unit.reset();
    }
    return unit;
}

// Null means the error has been reported with the list of valid names; callers then just return
// kExitUsage.
const Setting* SettingOrReport(const std::string& name, Output& out) {
    const Setting* setting = FindSetting(name);
    if (!setting) {
        std::string names;
        for (const auto& s : AllSettings()) {
            names += std::string(names.empty() ? "" : ", ") + s.name;
        }
        out.Fail(kExitUsage, "unknown setting \"" + name + "\"; the settings are: " + names);
    }
    return setting;
}

// Reads the current value; nullopt after reporting the failure in `exit`. A USB mode is
// nullopt without failure for a unit that has none (wide band).
std::optional<uint8_t> ReadSetting(Unit& unit, const Setting& setting, Output& out, int& exit) {
    // `exit` is reset first because the return value alone is ambiguous: nullopt with kExitOk is a
    // unit without a USB mode, nullopt with another code is a failed read.
    int32_t result = TLX27N_OK;
    exit = kExitOk;
    switch (setting.id) {
    case SettingId::UsbMode:
        // No control call is needed: the mode follows from the device type the unit was opened
        // with.
        return tlx27n::unit::UsbModeOfType(unit.Type());
    case SettingId::FixedStyle:
        // The fixed style has no read of its own here; it is decoded from the status byte.
        if (const auto status = ReadStatusByte(unit, result)) {
            return DecodeStatus(*status).fixedStyleValue;
        }
        break;
    case SettingId::SkypeIndicator:
        exit = out.Fail(kExitUsage, kSkypeUnreadable);
        return std::nullopt;
    default:
        // The other settings answer with their value in the first byte of the reply.
        if (const auto block = ReadBlock(unit, setting.getCode, result)) {
            return (*block)[0];
        }
        break;
    }
    // Reached only by the breaks above, after a read that returned nothing, with its failure code
    // in `result`.
    exit = out.FailResult(std::string("cannot read ") + setting.name, result);
    return std::nullopt;
}

// The words of a setting's value: a wide-band unit's USB mode is its device type.
std::string WordOf(int32_t type, const Setting& setting, const std::optional<uint8_t>& value) {
    return value ? SettingWord(setting, *value) : DeviceTypeName(type);
}

// "setting", "value", "id", "name" of the command's object.
void WriteSetting(Output& out, int32_t type, const Setting& setting,
                  const std::optional<uint8_t>& value) {
    // The row matters only when there is no value: the "id" is then that of the device type, or
    // kUnknownId for a type the table does not hold.
    const auto* row = tlx27n::unit::FindDeviceType(type);
    out.Members()
        .Member("setting", setting.name)
        .Member("value", value)
        .Member("id", value ? SettingValueId(setting, *value)
                      : row ? row->id
                            : tlx27n::unit::kUnknownId)
        .Member("name", WordOf(type, setting, value));
}

// Why the controller would not offer this change now; empty when it would.
std::string Unavailability(Unit& unit, const Setting& setting, int32_t& result) {
    // Decided from the type alone, before any read, so a wide-band unit is refused even if its
    // status cannot be read.
    if (setting.id == SettingId::UsbMode && !tlx27n::unit::UsbModeSelectable(unit.Type())) {
        return "the USB mode of a unit in Wide band (dedicated recording) mode is not changed "
               "from the PC";
    }
    // Only these three settings depend on the unit's state. The rest are accepted without a status
    // read.
    if (setting.id != SettingId::FixedStyle && setting.id != SettingId::Attenuator &&
        setting.id != SettingId::UsbMode) {
        return "";
    }
    const auto byte = ReadStatusByte(unit, result);
    // An empty text here does not mean the change is offered: the read failed and `result` says
    // so. The caller has to look at `result` before the text.
    if (!byte) {
        return "";
    }
    const Offer offer =
        tlx27n::unit::OfferOf(setting.id, tlx27n::unit::DecodeStatus(*byte), unit.Type());
    const std::string style = StatusText(DecodeStatus(*byte));
    switch (offer) {
    case Offer::Yes:
        return "";
    case Offer::NotInSkypeMode:
        return setting.id == SettingId::FixedStyle
                   ? "the style cannot be fixed while the unit is in Skype mode"
                   : "the USB mode cannot be changed while the unit is in Skype mode";
    case Offer::NotInThisStyle:
        return setting.id == SettingId::FixedStyle ? "the style cannot be fixed in " + style
                                                   : "the attenuator is not available in " + style;
    case Offer::NotInWideBand:
        break; // answered above without reading the status
    }
    return "";
}

// Takes the unit over because it must be closed before the wait for its return. Order matters:
// compare the type, ask the user, send the restart, close, then wait for the target type.
int ChangeUsbMode(std::unique_ptr<Unit> unit, uint8_t mode, const Invocation& inv, Output& out) {
    const Setting& setting = tlx27n::unit::SettingOf(SettingId::UsbMode);
    const int32_t target = tlx27n::unit::TypeOfUsbMode(mode);
    // Already in the wanted mode: success with no question and no restart.
    if (unit->Type() == target) {
        out.Say("USB mode: " + DeviceTypeName(target) + " (unchanged)");
        WriteSetting(out, target, setting, mode);
        out.Members().Member("restarted", false);
        return kExitOk;
    }
    // Asked before anything is sent, so leaving here keeps the unit in its present mode.
    if (const int exit =
            Confirm(inv, out,
                    "The main unit will restart automatically when settings are changed. Continue?",
                    "USB mode not changed");
        exit != kExitOk) {
        return exit;
    }
    Block block{};
    block[0] = mode;
    int32_t result = TLX27N_OK;
    // Up to four requests, one straight after the other, stopping at the first that is taken. If
    // all fail, the last result is the one reported.
    for (int attempt = 0; attempt < 4; ++attempt) {
        result = unit->Control(TLX27N_CTL_RESTART, block.data());
        if (result == TLX27N_OK) {
            break;
        }
    }
    if (result != TLX27N_OK) {
        return out.FailResult("the unit did not take the restart request", result);
    }
    // Closed before WaitForUnit looks for the unit anew. `unit` is null from here on, so the lines
    // below work with `target` instead of asking it for its type.
    unit.reset();
    out.Say("The unit restarts as " + DeviceTypeName(target) + "...");
    // The option is in seconds: 5 becomes 5000 ms. Multiplying before the cast keeps a fraction of
    // a second.
    const auto timeout =
        inv.options.timeout
            ? std::chrono::milliseconds(static_cast<int64_t>(*inv.options.timeout * 1000))
            : std::chrono::milliseconds(kDefaultRestartWait);
    // The predicate accepts only the target type, so a unit that is back in another mode does not
    // end the wait as a success. Any other type returned is named in the timeout message.
    const int32_t type = WaitForUnit([&](int32_t t) { return t == target; }, timeout);
    if (type != target) {
        return out.Fail(kExitTimeout, "the unit did not come back as " + DeviceTypeName(target) +
                                          " in time (now: " + DeviceTypeName(type) + ")");
    }
    out.Say("USB mode: " + DeviceTypeName(target));
    WriteSetting(out, target, setting, mode);
    out.Members().Member("restarted", true);
    return kExitOk;
}

} // namespace

// The name and whether the setting can be read are checked first, so a usage error is reported
// even with no unit connected.
int RunGet(const Invocation& inv, Output& out) {
    const Setting* setting = SettingOrReport(inv.operands[0], out);
    if (!setting) {
        return kExitUsage;
    }
    if (!IsReadable(*setting)) {
        return out.Fail(kExitUsage, kSkypeUnreadable);
    }
    int exit = kExitOk;
    auto unit = OpenNormalUnit(out, exit);
    if (!unit) {
        return exit;
    }
    const auto value = ReadSetting(*unit, *setting, out, exit);
    // Tests `exit`, not `value`: an empty value is a valid answer for a wide-band unit and is
    // shown as its device type.
    if (exit == kExitOk) {
        out.Say(WordOf(unit->Type(), *setting, value));
        WriteSetting(out, unit->Type(), *setting, value);
    }
    return exit;
}

// Parses both operands before opening the unit, asks Unavailability unless forced, then sends the
// value and compares it with what the unit reports. A USB mode leaves this path for ChangeUsbMode,
// since it ends in a restart.
int RunSet(const Invocation& inv, Output& out) {
    const Setting* setting = SettingOrReport(inv.operands[0], out);
    if (!setting) {
        return kExitUsage;
    }
    const auto value = ParseSettingValue(*setting, inv.operands[1]);
    if (!value) {
        return out.Fail(kExitUsage, "\"" + inv.operands[1] + "\" is not a value of " +
                                        setting->name + "; one of " + ValueList(*setting));
    }
    int exit = kExitOk;
    auto unit = OpenNormalUnit(out, exit);
    if (!unit) {
        return exit;
    }
    int32_t result = TLX27N_OK;
    // --force skips the status read as well as the refusal, so an unreadable status does not stop
    // a forced change.
    if (!inv.options.force) {
        const std::string reason = Unavailability(*unit, *setting, result);
        // Must come before the test of `reason`, which is empty after a failed read too and would
        // let the change through.
        if (result != TLX27N_OK) {
            return out.FailResult("cannot read the unit's status", result);
        }
        if (!reason.empty()) {
            return out.Fail(kExitRefused, reason + " (--force sends it anyway)");
        }
    }
    if (setting->id == SettingId::UsbMode) {
        // The unit is handed over here and must not be used afterwards in this function.
        return ChangeUsbMode(std::move(unit), *value, inv, out);
    }
    // The value travels in the first byte; the rest of the block is zero.
    Block block{};
    block[0] = *value;
    result = unit->Control(setting->setCode, block.data());
    if (result != TLX27N_OK) {
        return out.FailResult(std::string("cannot set ") + setting->name, result);
    }
    // Read the setting back: the unit has the last word on what it keeps. The Skype indicator
    // cannot be read: it is what was sent.
    const auto now =
        setting->id == SettingId::SkypeIndicator ? value : ReadSetting(*unit, *setting, out, exit);
    // ReadSetting has already reported the failure. The new value was sent all the same, so this
    // exit does not mean the setting is unchanged.
    if (exit != kExitOk) {
        return exit;
    }
    const std::string word = WordOf(unit->Type(), *setting, now);
    out.Say(std::string(setting->title) + ": " + word);
    WriteSetting(out, unit->Type(), *setting, now);
    out.Members().Member("restarted", false);
    // Checked after the output is filled, so the value the unit kept is shown even when it
    // differs. If 2 was sent and 1 is read back, the object holds 1 and the exit code is
    // kExitRejected.
    if (now != value) {
        return out.Fail(kExitRejected, "the unit reports " + word + " instead of " +
                                           SettingWord(*setting, *value));
    }
    return kExitOk;
}

} // namespace tlx27nctl
