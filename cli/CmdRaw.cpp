// SPDX-License-Identifier: MIT
// `raw CODE [BYTES...]`: one control call with a hexadecimal argument block, for diagnosis.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Settings.h"

namespace tlx27nctl {
namespace {

// Bytes shown after the call: as many as any control code returns.
constexpr std::size_t kShownBytes = 32;

// Returns 0 to 15, or -1 for any other character. ParseBytes relies on the negative value to tell
// a bad digit from a zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Appends the bytes of one operand: "11", "0x11", "a" or a run of pairs ("0a1b2c").
bool ParseBytes(std::string text, std::vector<uint8_t>& out) {
    // The prefix goes only when something follows it. A bare "0x" keeps its x, which then fails as
    // a digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.erase(0, 2);
    }
    // A single digit is clear, but a longer odd run such as "abc" could split in two ways, so it
    // is refused.
    if (text.empty() || (text.size() > 2 && text.size() % 2 != 0)) {
        return false;
    }
    // "a" becomes "0a", so the loop below finds a full pair at each step.
    if (text.size() == 1) {
        text.insert(0, "0");
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        // "1b" gives 1 << 4 | 11 = 27. Bytes stored before a bad pair stay in `out`; RunRaw gives
        // up on false, so they are not sent.
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return true;
}

std::string HexBytes(const uint8_t* bytes, std::size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += std::string(i ? " " : "") + kHex[bytes[i] >> 4] + kHex[bytes[i] & 0xF];
    }
    return text;
}

} // namespace

int RunRaw(const Invocation& inv, Output& out) {
    // The limit is the largest int32_t, so the cast to the call's code type further down cannot
    // overflow.
    const auto code = ParseNumber(inv.operands[0], 0x7FFFFFFF);
    if (!code) {
        return out.Fail(kExitUsage, "\"" + inv.operands[0] +
                                        "\" is not a control code (a decimal or 0x number)");
    }
    if (*code == TLX27N_CTL_FIRMWARE_UPDATE) {
        return out.Fail(kExitUsage, "control code 112 takes an update record; use `tlx27nctl "
                                    "firmware update FILE`");
    }
    // Operands are joined in order: "0a1b" and "2c" make three bytes.
    std::vector<uint8_t> args;
    for (std::size_t i = 1; i < inv.operands.size(); ++i) {
        if (!ParseBytes(inv.operands[i], args)) {
            return out.Fail(kExitUsage, "\"" + inv.operands[i] +
                                            "\" is not a hexadecimal byte or run of bytes");
        }
    }
    // Starts zeroed, so bytes that no operand fills go out as 0. The size check must stay ahead of
    // the copy, which has no bound of its own.
    Block block{};
    if (args.size() > block.size()) {
        return out.Fail(kExitUsage, "at most " + std::to_string(block.size()) + " argument bytes");
    }
    std::copy(args.begin(), args.end(), block.begin());

    int exit = kExitOk;
    auto unit = OpenUnitOrReport(nullptr, out, exit);
    if (!unit) {
        return exit;
    }
    const auto c = static_cast<int32_t>(*code);
    // Codes 83 and 84 take their argument as a number, not as a pointer.
    void* arg = c == TLX27N_CTL_NOOP_83 || c == TLX27N_CTL_NOOP_84
                    ? reinterpret_cast<void*>(uintptr_t{block[0]})
                    : block.data();
    const int32_t result = unit->Control(c, arg);
    // Result and bytes are given before the result is judged, so a failed call shows them too.
    out.Say("result: " + ResultName(result) + " (" + std::to_string(result) +
            ")\nbytes:  " + HexBytes(block.data(), kShownBytes));
    JsonWriter& j = out.Members().Member("code", c);
    WriteResult(j.Key("result"), result);
    j.Key("bytes").BeginArray();
    for (std::size_t i = 0; i < kShownBytes; ++i) {
        j.Int(block[i]);
    }
    j.EndArray();
    return result == TLX27N_OK
               ? kExitOk
               : out.FailResult("control code " + std::to_string(c) + " failed", result);
}

} // namespace tlx27nctl
