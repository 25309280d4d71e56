// SPDX-License-Identifier: MIT
// Exit codes of tlx27nctl and the mapping of library results onto them. Scripts rely on these
// numbers; they are listed in the manual page.
#pragma once

#include <cstdint>
#include <string>

namespace tlx27nctl {

enum Exit : int {
    kExitOk = 0,
    kExitFailed = 1,     // the operation failed for another reason (unsupported code, ...)
    kExitUsage = 2,      // bad command line: unknown command, option, setting or value
    kExitNoUnit = 3,     // no TLX-27N is connected
    kExitPermission = 4, // a TLX-27N is connected but its node cannot be opened
    kExitTimeout = 5,    // the unit did not answer, or did not come back in time
    kExitRejected = 6,   // the unit answered but the reply was not accepted
    kExitBadFile = 7,    // a firmware image file that cannot be read or is not valid
    kExitLinkLost = 8,   // the link to the unit was lost (unplugged, restarted)
    kExitRefused = 9,    // refused to act: wrong image, version not newer, setting unavailable
    kExitCancelled = 10, // the user did not confirm
};

// The stable machine id of an exit code ("no-unit") and what it means, as the manual page
// lists it.
const char* ExitId(int exit);
const char* ExitText(int exit);

// Exit code for a failed library result.
Exit ExitForResult(int32_t result);

// "TLX27N_ERR_TIMEOUT" and so on; "result N" for a value the library does not define.
std::string ResultName(int32_t result);
// A short explanation for users: "no answer from the unit in time", ...
std::string ResultText(int32_t result);

} // namespace tlx27nctl
