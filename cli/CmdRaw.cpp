// `raw CODE [BYTES...]`: one control call with a hexadecimal argument block, for diagnosis.
#include "Commands.h"
#include "Console.h"
#include "Json.h"
#include "Settings.h"

#include <iostream>

namespace tlx27nctl {
namespace {

// Bytes shown after the call: as many as any control code returns.
constexpr std::size_t kShownBytes = 32;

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
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.erase(0, 2);
    }
    if (text.empty() || (text.size() > 2 && text.size() % 2 != 0)) {
        return false;
    }
    if (text.size() == 1) {
        text.insert(0, "0");
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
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

int RunRaw(const Invocation& inv) {
    const auto code = ParseNumber(inv.operands[0], 0x7FFFFFFF);
    if (!code) {
        Error("\"" + inv.operands[0] + "\" is not a control code (a decimal or 0x number)");
        return kExitUsage;
    }
    if (*code == TLX27N_CTL_FIRMWARE_UPDATE) {
        Error("control code 112 takes an update record; use `tlx27nctl firmware update FILE`");
        return kExitUsage;
    }
    std::vector<uint8_t> args;
    for (std::size_t i = 1; i < inv.operands.size(); ++i) {
        if (!ParseBytes(inv.operands[i], args)) {
            Error("\"" + inv.operands[i] + "\" is not a hexadecimal byte or run of bytes");
            return kExitUsage;
        }
    }
    Block block{};
    if (args.size() > block.size()) {
        Error("at most " + std::to_string(block.size()) + " argument bytes");
        return kExitUsage;
    }
    std::copy(args.begin(), args.end(), block.begin());

    Exit exit = kExitOk;
    auto unit = OpenUnitOrReport(nullptr, exit);
    if (!unit) {
        return exit;
    }
    const auto c = static_cast<int32_t>(*code);
    // Codes 83 and 84 take their argument as a number, not as a pointer.
    void* arg = c == TLX27N_CTL_NOOP_83 || c == TLX27N_CTL_NOOP_84
                    ? reinterpret_cast<void*>(uintptr_t{block[0]})
                    : block.data();
    const int32_t result = unit->Control(c, arg);
    const std::string bytes = HexBytes(block.data(), kShownBytes);
    if (inv.options.json) {
        JsonWriter j;
        j.BeginObject()
            .Member("code", c)
            .Member("result", result)
            .Member("result_name", ResultName(result))
            .Member("bytes", bytes)
            .EndObject();
        PrintJson(j);
    } else {
        std::cout << "result: " << ResultName(result) << " (" << result << ")\n"
                  << "bytes:  " << bytes << std::endl;
    }
    return result == TLX27N_OK ? kExitOk : ExitForResult(result);
}

} // namespace tlx27nctl
