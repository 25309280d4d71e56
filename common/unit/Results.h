// SPDX-License-Identifier: MIT
// The library's result codes by name and in words.
#pragma once

#include <cstdint>
#include <string>

namespace tlx27n::unit {

// "TLX27N_ERR_TIMEOUT" and so on; "result N" for a value the library does not define.
std::string ResultName(int32_t result);
// Its stable machine id: "ok", "timeout", "bad-reply", ...; "unknown" for a value the library
// does not define.
const char* ResultId(int32_t result);
// A short explanation for users: "no answer from the unit in time", ...
std::string ResultText(int32_t result);

} // namespace tlx27n::unit
