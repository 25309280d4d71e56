// `get NAME` and `set NAME VALUE`: one setting in the controller's words.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Settings.h"
#include "Words.h"
#include "unit/DeviceTypes.h"
#include "unit/Status.h"

#include <chrono>
#include <iostream>

namespace tlx27nctl {
namespace {

using Offer = tlx27n::unit::Offer;

constexpr auto kDefaultRestartWait = std::chrono::seconds(30);
constexpr const char* kSkypeUnreadable =
    "the Skype indicator cannot be read from the unit; it can only be set";

// The unit in its normal state; null with `exit` set when there is none.
std::unique_ptr<Unit> OpenNormalUnit(Exit& exit) {
    auto unit = OpenUnitOrReport(nullptr, exit);
    if (unit && unit->Type() == TLX27N_TYPE_FIRMWARE_UPDATE) {
        Error("the unit is in its firmware-update state; settings are not available");
        exit = kExitRefused;
        unit.reset();
    }
    return unit;
}

const Setting* SettingOrReport(const std::string& name) {
    const Setting* setting = FindSetting(name);
    if (!setting) {
        std::string names;
        for (const auto& s : AllSettings()) {
            names += std::string(names.empty() ? "" : ", ") + s.name;
        }
        Error("unknown setting \"" + name + "\"; the settings are: " + names);
    }
    return setting;
}

// Reads the current value; `word` gets its words. Returns the exit code.
int ReadSetting(Unit& unit, const Setting& setting, std::optional<uint8_t>& value,
                std::string& word) {
    int32_t result = TLX27N_OK;
    switch (setting.id) {
    case SettingId::UsbMode:
        value = tlx27n::unit::UsbModeOfType(unit.Type());
        word = DeviceTypeName(unit.Type());
        return kExitOk;
    case SettingId::FixedStyle: {
        const auto status = ReadStatusByte(unit, result);
        if (!status) {
            break;
        }
        word = DecodeStatus(*status).fixedStyle;
        value = ParseSettingValue(setting, word);
        return kExitOk;
    }
    case SettingId::SkypeIndicator:
        Error(kSkypeUnreadable);
        return kExitUsage;
    default: {
        const auto block = ReadBlock(unit, setting.getCode, result);
        if (!block) {
            break;
        }
        value = (*block)[0];
        word = SettingWord(setting, *value);
        return kExitOk;
    }
    }
    Error(std::string("cannot read ") + setting.name + ": " + ResultText(result));
    return ExitForResult(result);
}

void PrintSetting(const Setting& setting, const std::optional<uint8_t>& value,
                  const std::string& word, bool json) {
    if (!json) {
        std::cout << word << std::endl;
        return;
    }
    JsonWriter j;
    j.BeginObject().Member("setting", setting.name).Member("value", value);
    j.Member("name", word).EndObject();
    PrintJson(j);
}

// Why the controller would not offer this change now; empty when it would.
std::string Unavailability(Unit& unit, const Setting& setting, int32_t& result) {
    if (setting.id == SettingId::UsbMode && !tlx27n::unit::UsbModeSelectable(unit.Type())) {
        return "the USB mode of a unit in Wide band (dedicated recording) mode is not changed "
               "from the PC";
    }
    if (setting.id != SettingId::FixedStyle && setting.id != SettingId::Attenuator &&
        setting.id != SettingId::UsbMode) {
        return "";
    }
    const auto byte = ReadStatusByte(unit, result);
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

int ChangeUsbMode(std::unique_ptr<Unit> unit, uint8_t mode, const Invocation& inv) {
    const int32_t target = tlx27n::unit::TypeOfUsbMode(mode);
    if (unit->Type() == target) {
        std::cout << "USB mode: " << DeviceTypeName(target) << " (unchanged)" << std::endl;
        return kExitOk;
    }
    if (!inv.options.yes &&
        !Confirm("The main unit will restart automatically when settings are changed. Continue?")) {
        Error("USB mode not changed");
        return kExitCancelled;
    }
    Block block{};
    block[0] = mode;
    int32_t result = TLX27N_OK;
    for (int attempt = 0; attempt < 4; ++attempt) {
        result = unit->Control(TLX27N_CTL_RESTART, block.data());
        if (result == TLX27N_OK) {
            break;
        }
    }
    if (result != TLX27N_OK) {
        Error("the unit did not take the restart request: " + ResultText(result));
        return ExitForResult(result);
    }
    unit.reset();
    std::cout << "The unit restarts as " << DeviceTypeName(target) << "..." << std::endl;
    const auto timeout =
        inv.options.timeout
            ? std::chrono::milliseconds(static_cast<int64_t>(*inv.options.timeout * 1000))
            : std::chrono::milliseconds(kDefaultRestartWait);
    const int32_t type = WaitForUnit([&](int32_t t) { return t == target; }, timeout);
    if (type != target) {
        Error("the unit did not come back as " + DeviceTypeName(target) +
              " in time (now: " + DeviceTypeName(type) + ")");
        return kExitTimeout;
    }
    std::cout << "USB mode: " << DeviceTypeName(target) << std::endl;
    return kExitOk;
}

} // namespace

int RunGet(const Invocation& inv) {
    const Setting* setting = SettingOrReport(inv.operands[0]);
    if (!setting) {
        return kExitUsage;
    }
    if (setting->id == SettingId::SkypeIndicator) {
        Error(kSkypeUnreadable);
        return kExitUsage;
    }
    Exit exit = kExitOk;
    auto unit = OpenNormalUnit(exit);
    if (!unit) {
        return exit;
    }
    std::optional<uint8_t> value;
    std::string word;
    const int code = ReadSetting(*unit, *setting, value, word);
    if (code == kExitOk) {
        PrintSetting(*setting, value, word, inv.options.json);
    }
    return code;
}

int RunSet(const Invocation& inv) {
    const Setting* setting = SettingOrReport(inv.operands[0]);
    if (!setting) {
        return kExitUsage;
    }
    const auto value = ParseSettingValue(*setting, inv.operands[1]);
    if (!value) {
        Error("\"" + inv.operands[1] + "\" is not a value of " + setting->name + "; one of " +
              ValueList(*setting));
        return kExitUsage;
    }
    Exit exit = kExitOk;
    auto unit = OpenNormalUnit(exit);
    if (!unit) {
        return exit;
    }
    int32_t result = TLX27N_OK;
    if (!inv.options.force) {
        const std::string reason = Unavailability(*unit, *setting, result);
        if (result != TLX27N_OK) {
            Error("cannot read the unit's status: " + ResultText(result));
            return ExitForResult(result);
        }
        if (!reason.empty()) {
            Error(reason + " (--force sends it anyway)");
            return kExitRefused;
        }
    }
    if (setting->id == SettingId::UsbMode) {
        return ChangeUsbMode(std::move(unit), *value, inv);
    }
    Block block{};
    block[0] = *value;
    result = unit->Control(setting->setCode, block.data());
    if (result != TLX27N_OK) {
        Error(std::string("cannot set ") + setting->name + ": " + ResultText(result));
        return ExitForResult(result);
    }
    if (setting->id == SettingId::SkypeIndicator) {
        std::cout << setting->title << ": " << SettingWord(*setting, *value) << std::endl;
        return kExitOk;
    }
    // Read the setting back: the unit has the last word on what it keeps.
    std::optional<uint8_t> now;
    std::string word;
    if (const int code = ReadSetting(*unit, *setting, now, word); code != kExitOk) {
        return code;
    }
    std::cout << setting->title << ": " << word << std::endl;
    if (now != value) {
        Error("the unit reports " + word + " instead of " + SettingWord(*setting, *value));
        return kExitRejected;
    }
    return kExitOk;
}

} // namespace tlx27nctl
