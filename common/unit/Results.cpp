// SPDX-License-Identifier: MIT
#include "unit/Results.h"

#include "tlx27n.h"

#include <array>

namespace tlx27n::unit {
namespace {

// Puts the library's result codes into words, from one table that holds the symbol, machine id and
// user text of each code. The three public functions share a linear search, and each supplies its
// own fallback when it finds no row, so an unknown code still gives usable text.
struct ResultInfo {
    int32_t result;
    const char* name;
    const char* id;
    const char* text;
};

constexpr std::array<ResultInfo, 10> kResults{{
    {TLX27N_OK, "TLX27N_OK", "ok", "done"},
    {TLX27N_ERR_WRONG_MODEL, "TLX27N_ERR_WRONG_MODEL", "wrong-model",
     "the device is another model"},
    {TLX27N_ERR_NO_MEMORY, "TLX27N_ERR_NO_MEMORY", "no-memory", "out of memory"},
    {TLX27N_ERR_BAD_HANDLE, "TLX27N_ERR_BAD_HANDLE", "bad-handle", "the device is not open"},
    {TLX27N_ERR_UNSUPPORTED, "TLX27N_ERR_UNSUPPORTED", "unsupported", "control code not supported"},
    {TLX27N_ERR_TIMEOUT, "TLX27N_ERR_TIMEOUT", "timeout", "no answer from the unit in time"},
    {TLX27N_ERR_BAD_REPLY, "TLX27N_ERR_BAD_REPLY", "bad-reply",
     "the unit's reply was not accepted"},
    {TLX27N_ERR_BAD_FILE, "TLX27N_ERR_BAD_FILE", "bad-file",
     "the firmware image file was rejected"},
    {TLX27N_ERR_BAD_PARAM, "TLX27N_ERR_BAD_PARAM", "bad-param", "argument missing or out of range"},
    {TLX27N_ERR_CLOSED, "TLX27N_ERR_CLOSED", "closed", "the link to the unit was lost"},
}};

const ResultInfo* Find(int32_t result) {
    for (const auto& info : kResults) {
        if (info.result == result) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace

// The number is kept in the fallback: a code 99 without a row gives "result 99".
std::string ResultName(int32_t result) {
    const auto* info = Find(result);
    return info ? info->name : "result " + std::to_string(result);
}

// Returns a string constant, so the pointer stays valid and must not be freed.
const char* ResultId(int32_t result) {
    const auto* info = Find(result);
    return info ? info->id : "unknown";
}

std::string ResultText(int32_t result) {
    const auto* info = Find(result);
    return info ? info->text : "unknown result " + std::to_string(result);
}

} // namespace tlx27n::unit
