// SPDX-License-Identifier: MIT
// The operating system version value that the unit's protocol depends on.
//
// The unit expects byte 1 of the identify request to say whether the host is of the newer (major
// version 6 or later) or the older generation. This system reports itself as version 6.1. Tests
// set other values to exercise both forms of the request.
#pragma once

namespace tlx27n {

struct PlatformVersion {
    unsigned major;
    unsigned minor;
};

PlatformVersion CurrentPlatformVersion();

// For tests only (not exported from the shared library).
void SetPlatformVersionForTesting(PlatformVersion version);

} // namespace tlx27n
