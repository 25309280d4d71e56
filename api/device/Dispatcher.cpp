// SPDX-License-Identifier: MIT
// The control dispatcher and the set operations.
#include "device/Operations.h"
#include "firmware/Firmware.h"
#include "protocol/Request.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tlx27n {
namespace {

// Request bytes 4 to 6 as a set operation fills them; an empty entry keeps what the command
// table put there.
using SetParams = std::array<std::optional<uint8_t>, 3>;

bool OneOf(uint8_t value, std::initializer_list<uint8_t> allowed) {
    for (const uint8_t a : allowed) {
        if (a == value) {
            return true;
        }
    }
    return false;
}

// One-byte sets: byte 4 = arg[0] when it is at most max. Out of range, a strict code fails and
// a lenient one keeps the table's selector.
struct OneByteSet {
    int32_t code;
    uint8_t max;
    bool strict;
};
constexpr std::array<OneByteSet, 12> kOneByteSets = {{
    {TLX27N_CTL_SET_SHAKE_FUNCTION, 16, false},
    {TLX27N_CTL_SET_SHIFT_SOUND, 1, false},
    {TLX27N_CTL_SET_COMMAND_16, 2, false},
    {TLX27N_CTL_SET_ATTENUATOR, 1, false},
    {TLX27N_CTL_SET_COMMAND_28, 3, false},
    {TLX27N_CTL_SET_COMMAND_29, 1, true},
    {TLX27N_CTL_SET_COMMAND_20, 255, true},
    {TLX27N_CTL_SET_COMMAND_22, 1, true},
    {TLX27N_CTL_SET_COMMAND_24, 4, true},
    {TLX27N_CTL_SET_COMMAND_25, 1, true},
    {TLX27N_CTL_SET_COMMAND_26, 1, true},
    {TLX27N_CTL_RESTART, 4, false},
}};

// The parameters of a set code; nullopt for a rejected argument; not called for other codes.
std::optional<SetParams> SetParameters(int32_t code, const uint8_t* a) {
    switch (code) {
    case TLX27N_CTL_SET_MIC_VOLUME:
    case TLX27N_CTL_SET_SPEAKER_VOLUME:
    case TLX27N_CTL_SET_VOLUME_2:
        // The argument is a 16-bit value, low byte first. The request keeps the table's level
        // selector in byte 4 and carries the value high byte first after it, the layout of the
        // unit's level replies and notifications; otherwise the three codes would send the same
        // bytes and the unit could not tell which level to set.
        return SetParams{std::nullopt, a[1], a[0]};
    case TLX27N_CTL_SET_FIXED_STYLE:
        if (!OneOf(a[0], {0, 1, 2, 3, 17, 19})) {
            return std::nullopt;
        }
        return SetParams{a[0], {}, {}};
    case TLX27N_CTL_REPORT_RESULT:
        return SetParams{
            OneOf(a[0], {1, 2, 3, 16}) ? a[0] : uint8_t{0}, a[1] <= 1 ? a[1] : uint8_t{0}, {}};
    case TLX27N_CTL_SET_COMMAND_21: {
        for (std::size_t i = 0; i < 6; ++i) {
            if (a[i] > 1) {
                return std::nullopt;
            }
        }
        if (a[6] > 3) {
            return std::nullopt;
        }
        // Bits 14, 12, 10, 8 and 6 from arg[1] to arg[5]; arg[6] in bits 1 and 0.
        unsigned field = a[6];
        for (unsigned i = 1; i <= 5; ++i) {
            field |= static_cast<unsigned>(a[i]) << (16U - 2U * i);
        }
        return SetParams{a[0], static_cast<uint8_t>(field >> 8U),
                         static_cast<uint8_t>(field & 0xFFU)};
    }
    case TLX27N_CTL_SET_COMMAND_23:
        if (a[0] > 1) {
            return std::nullopt;
        }
        return SetParams{a[0], a[1], uint8_t{0}};
    default:
        break;
    }
    for (const OneByteSet& set : kOneByteSets) {
        if (set.code == code) {
            if (a[0] <= set.max) {
                return SetParams{a[0], {}, {}};
            }
            return set.strict ? std::nullopt : std::optional<SetParams>(SetParams{});
        }
    }
    return std::nullopt;
}

bool IsSetCode(int32_t code) {
    constexpr std::array<int32_t, 7> kShapedSets = {
        TLX27N_CTL_SET_MIC_VOLUME,  TLX27N_CTL_SET_SPEAKER_VOLUME, TLX27N_CTL_SET_VOLUME_2,
        TLX27N_CTL_SET_FIXED_STYLE, TLX27N_CTL_REPORT_RESULT,      TLX27N_CTL_SET_COMMAND_21,
        TLX27N_CTL_SET_COMMAND_23};
    return std::any_of(kShapedSets.begin(), kShapedSets.end(),
                       [code](int32_t c) { return c == code; }) ||
           std::any_of(kOneByteSets.begin(), kOneByteSets.end(),
                       [code](const OneByteSet& set) { return set.code == code; });
}

} // namespace

std::optional<int32_t> DispatchSet(CZefDevice& device, int32_t code, const uint8_t* arg) {
    if (!IsSetCode(code)) {
        return std::nullopt;
    }
    if (arg == nullptr) {
        return TLX27N_ERR_BAD_PARAM;
    }
    const std::optional<SetParams> params = SetParameters(code, arg);
    if (!params) {
        return TLX27N_ERR_BAD_PARAM;
    }
    std::array<uint8_t, kRequestBytes> request{};
    request[0] = kKindSet;
    if (!BuildRequest(request, code)) {
        return TLX27N_ERR_UNSUPPORTED;
    }
    for (std::size_t i = 0; i < params->size(); ++i) {
        if ((*params)[i]) {
            request[4 + i] = *(*params)[i];
        }
    }
    return device.SendSet(code, request, kRequestWriteTimeoutMs);
}

int32_t CZefDevice::Dispatch(int32_t code, void* arg) {
    auto* bytes = static_cast<uint8_t*>(arg);
    switch (code) {
    case TLX27N_CTL_IDENTIFY:
        return Identify(bytes, kIdentifyTimeoutMs);
    case TLX27N_CTL_FIRMWARE_UPDATE:
        return UpdateFirmware(*this, static_cast<const TLX27N_FWUPDATE*>(arg));
    case TLX27N_CTL_FIRMWARE_VERSION:
        return ReadFirmwareVersion(*this, bytes);
    case TLX27N_CTL_SET_MIC_MUTE:
    case TLX27N_CTL_SET_SPEAKER_MUTE:
    case TLX27N_CTL_SET_COMMAND_18:
    case TLX27N_CTL_SET_COMMAND_19:
    case TLX27N_CTL_NOOP_83:
    case TLX27N_CTL_NOOP_84:
        return TLX27N_OK; // accepted without effect; arg is not looked at
    default:
        break;
    }
    if (const auto result = DispatchSet(*this, code, bytes)) {
        return *result;
    }
    if (const auto result = DispatchGet(*this, code, bytes)) {
        return *result;
    }
    return TLX27N_ERR_UNSUPPORTED;
}

} // namespace tlx27n
