// SPDX-License-Identifier: MIT
#include "ExitCodes.h"

#include "tlx27n.h"
#include "unit/Results.h"

#include <array>

namespace tlx27nctl {
namespace {

struct ExitInfo {
    Exit exit;
    const char* id;
    const char* text;
};

// The row for kExitFailed must stay at index 1, because InfoOf uses that code as an index for its
// fallback.
constexpr std::array<ExitInfo, 11> kExits{{
    {kExitOk, "ok", "success"},
    {kExitFailed, "failed", "the operation failed for another reason"},
    {kExitUsage, "usage", "bad usage: unknown command, option, setting or value"},
    {kExitNoUnit, "no-unit", "no TLX-27N is connected"},
    {kExitPermission, "permission", "a TLX-27N is connected, but its node cannot be opened"},
    {kExitTimeout, "timeout", "the unit did not answer, or did not come back in time"},
    {kExitRejected, "rejected", "the unit's reply was rejected, or it kept another value"},
    {kExitBadFile, "bad-file", "bad firmware image file"},
    {kExitLinkLost, "link-lost", "the link to the unit was lost"},
    {kExitRefused, "refused", "refused to act in the unit's state or with this image"},
    {kExitCancelled, "cancelled", "cancelled: the confirmation was not given"},
}};

const ExitInfo& InfoOf(int exit) {
    for (const ExitInfo& row : kExits) {
        if (row.exit == exit) {
            return row;
        }
    }
    // A code without a row is described as "failed", so ExitId and ExitText never return null.
    return kExits[kExitFailed];
}

// The exit code of each library result; its name and words are the unit's (unit/Results.h).
struct ResultExit {
    int32_t result;
    Exit exit;
};

constexpr std::array<ResultExit, 10> kResults{{
    {TLX27N_OK, kExitOk},
    {TLX27N_ERR_WRONG_MODEL, kExitFailed},
    {TLX27N_ERR_NO_MEMORY, kExitFailed},
    {TLX27N_ERR_BAD_HANDLE, kExitFailed},
    {TLX27N_ERR_UNSUPPORTED, kExitFailed},
    {TLX27N_ERR_TIMEOUT, kExitTimeout},
    {TLX27N_ERR_BAD_REPLY, kExitRejected},
    {TLX27N_ERR_BAD_FILE, kExitBadFile},
    {TLX27N_ERR_BAD_PARAM, kExitUsage},
    {TLX27N_ERR_CLOSED, kExitLinkLost},
}};

} // namespace

const char* ExitId(int exit) {
    return InfoOf(exit).id;
}

const char* ExitText(int exit) {
    return InfoOf(exit).text;
}

Exit ExitForResult(int32_t result) {
    for (const ResultExit& row : kResults) {
        if (row.result == result) {
            return row.exit;
        }
    }
    // A result the table lacks still ends in a nonzero exit code, so a new library error cannot
    // pass for success.
    return kExitFailed;
}

std::string ResultName(int32_t result) {
    // The full qualification is needed: a plain ResultName here would find this function and call
    // itself.
    return tlx27n::unit::ResultName(result);
}

std::string ResultText(int32_t result) {
    return tlx27n::unit::ResultText(result);
}

} // namespace tlx27nctl
