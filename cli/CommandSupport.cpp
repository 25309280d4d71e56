#include "Commands.h"
#include "Console.h"
#include "Json.h"

#include <iostream>

namespace tlx27nctl {

std::unique_ptr<Unit> OpenUnitOrReport(NotificationQueue* queue, Exit& exit) {
    OpenStatus status = OpenStatus::Open;
    std::string message;
    auto unit = Unit::Open(queue, status, message);
    switch (status) {
    case OpenStatus::Open:
        exit = kExitOk;
        break;
    case OpenStatus::NoUnit:
        exit = kExitNoUnit;
        break;
    case OpenStatus::Permission:
        exit = kExitPermission;
        break;
    case OpenStatus::OpenFailed:
        exit = kExitFailed;
        break;
    }
    if (!unit) {
        Error(message);
    }
    return unit;
}

std::optional<Block> ReadBlock(Unit& unit, int32_t code, int32_t& result) {
    Block block{};
    result = unit.Control(code, block.data());
    if (result != TLX27N_OK) {
        return std::nullopt;
    }
    return block;
}

std::optional<uint8_t> ReadStatusByte(Unit& unit, int32_t& result) {
    const auto block = ReadBlock(unit, TLX27N_CTL_GET_DEVICE_STATUS, result);
    return block ? std::optional<uint8_t>((*block)[0]) : std::nullopt;
}

void PrintJson(const JsonWriter& json) {
    std::cout << json.Text() << std::endl;
}

} // namespace tlx27nctl
