// SPDX-License-Identifier: MIT
// The get operations of the control dispatcher.
#include "device/Operations.h"
#include "protocol/Request.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tlx27n {
namespace {

constexpr std::size_t kTextBytes = 24;     // the text argument of code 55
constexpr std::size_t kMaxAtPosition = 19; // furthest position of its '@'
constexpr std::size_t kMaxTextLength = 23; // the length byte of code 58

bool IsPlainGet(int32_t code) {
    return (code >= TLX27N_CTL_GET_COMMAND_48 && code <= TLX27N_CTL_GET_COMMAND_52) ||
           code == TLX27N_CTL_GET_COMMAND_61 ||
           (code >= TLX27N_CTL_GET_MIC_VOLUME && code <= TLX27N_CTL_GET_COMMAND_29);
}

// Where the reply's data go once the get succeeded.
enum class Copy {
    None,     // not returned
    Data,     // the data bytes to arg (when arg is given)
    Zeroed24, // arg (24 bytes, when given) zeroed, then at most 24 data bytes
    Zeroed32, // arg (32 bytes, when given) zeroed, then the data bytes
};

// One get request being prepared: its buffer, reply timeout and what happens to the reply.
struct GetPlan {
    std::array<uint8_t, kLongRequestBytes> request{};
    int timeoutMs = kReplyTimeoutMs;
    Copy copy = Copy::None;
    bool argRequired = true;
};

int32_t Run(CZefDevice& device, int32_t code, GetPlan& plan, uint8_t* arg) {
    std::array<uint8_t, kGetDataBytes> data{};
    uint8_t n = 0;
    const std::span<const uint8_t> request(
        plan.request.data(), code == TLX27N_CTL_WRITE_TEXT ? kLongRequestBytes : kRequestBytes);
    const int32_t result = device.SendGet(code, request, data.data(), &n, plan.timeoutMs);
    if (result != TLX27N_OK || arg == nullptr) {
        return result;
    }
    switch (plan.copy) {
    case Copy::None:
        break;
    case Copy::Data:
        std::copy_n(data.begin(), n, arg);
        break;
    case Copy::Zeroed24:
        std::memset(arg, 0, kTextBytes);
        std::copy_n(data.begin(), std::min<std::size_t>(n, kTextBytes), arg);
        break;
    case Copy::Zeroed32:
        std::memset(arg, 0, 32);
        std::copy_n(data.begin(), n, arg);
        break;
    }
    return TLX27N_OK;
}

// Fills the plan's timeout and copy rule and says whether the code needs an argument. False
// when code is not a get code.
bool Describe(int32_t code, GetPlan& plan) {
    switch (code) {
    case TLX27N_CTL_RESET:
        plan.timeoutMs = kResetTimeoutMs;
        return true;
    case TLX27N_CTL_READ_24:
        plan.copy = Copy::Zeroed24;
        plan.argRequired = false;
        return true;
    case TLX27N_CTL_READ_32:
        plan.copy = Copy::Zeroed32;
        plan.argRequired = false;
        return true;
    case TLX27N_CTL_COMMAND_58:
        plan.argRequired = false;
        return true;
    case TLX27N_CTL_WRITE_TEXT_AT:
    case TLX27N_CTL_WRITE_TEXT:
    case TLX27N_CTL_COMMAND_64:
    case TLX27N_CTL_COMMAND_69:
        return true;
    case TLX27N_CTL_GET_COMMAND_65:
    case TLX27N_CTL_GET_COMMAND_66:
    case TLX27N_CTL_GET_COMMAND_67:
    case TLX27N_CTL_GET_COMMAND_68:
    case TLX27N_CTL_COMMAND_70:
    case TLX27N_CTL_SET_SKYPE_INDICATOR:
        plan.copy = Copy::Data;
        return true;
    default:
        plan.copy = Copy::Data;
        plan.argRequired = false;
        return IsPlainGet(code);
    }
}

// Range checks of the codes that take an argument (a is not null for them).
bool ArgumentValid(int32_t code, const uint8_t* a) {
    switch (code) {
    case TLX27N_CTL_WRITE_TEXT_AT: {
        const auto* at = std::find(a, a + kTextBytes, uint8_t{0x40});
        return at != a + kTextBytes && static_cast<std::size_t>(at - a) <= kMaxAtPosition;
    }
    case TLX27N_CTL_WRITE_TEXT:
        return a[0] <= kMaxTextLength;
    case TLX27N_CTL_COMMAND_64:
        return a[0] <= 2;
    case TLX27N_CTL_COMMAND_70:
        return a[0] <= 1;
    case TLX27N_CTL_SET_SKYPE_INDICATOR:
        return a[0] <= 9;
    default:
        return true;
    }
}

// Writes the parameter bytes after the header was built.
void FillParameters(int32_t code, uint8_t* a, std::span<uint8_t> request) {
    switch (code) {
    case TLX27N_CTL_RESET:
        request[4] = a[0] <= 5 ? a[0] : uint8_t{0};
        break;
    case TLX27N_CTL_WRITE_TEXT_AT: {
        const auto* at = std::find(a, a + kTextBytes, uint8_t{0x40});
        request[1] = static_cast<uint8_t>(9 + (at - a));
        std::copy_n(a, kTextBytes, request.begin() + 4);
        break;
    }
    case TLX27N_CTL_WRITE_TEXT:
        request[1] = static_cast<uint8_t>(5 + a[0]);
        std::copy_n(a, a[0] + 1U, request.begin() + 4);
        break;
    case TLX27N_CTL_COMMAND_64:
    case TLX27N_CTL_COMMAND_70:
        request[4] = a[0];
        break;
    case TLX27N_CTL_SET_SKYPE_INDICATOR:
        request[4] = a[0];
        a[0] = 0; // the reply's data replace it; without data it stays 0
        break;
    case TLX27N_CTL_COMMAND_69:
        std::copy_n(a, 4, request.begin() + 4);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<int32_t> DispatchGet(CZefDevice& device, int32_t code, uint8_t* arg) {
    GetPlan plan;
    if (!Describe(code, plan)) {
        return std::nullopt;
    }
    if (plan.argRequired && (arg == nullptr || !ArgumentValid(code, arg))) {
        return TLX27N_ERR_BAD_PARAM;
    }
    plan.request[0] = kKindGet;
    if (!BuildRequest(plan.request, code)) {
        return TLX27N_ERR_UNSUPPORTED;
    }
    FillParameters(code, arg, plan.request);
    return Run(device, code, plan, arg);
}

} // namespace tlx27n
