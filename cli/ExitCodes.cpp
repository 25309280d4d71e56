#include "ExitCodes.h"

#include "tlx27n.h"
#include "unit/Results.h"

#include <array>

namespace tlx27nctl {
namespace {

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

Exit ExitForResult(int32_t result) {
    for (const ResultExit& row : kResults) {
        if (row.result == result) {
            return row.exit;
        }
    }
    return kExitFailed;
}

std::string ResultName(int32_t result) {
    return tlx27n::unit::ResultName(result);
}

std::string ResultText(int32_t result) {
    return tlx27n::unit::ResultText(result);
}

} // namespace tlx27nctl
