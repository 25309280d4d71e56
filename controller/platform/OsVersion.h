// SPDX-License-Identifier: MIT
#pragma once
// The system version value the controller reads once at start and that selects between its
// older and newer code paths (audio control, sounds, menus). On Linux it is 6.1, the newest
// path. The environment variable TLX27N_OS_VERSION ("major.minor", for example "5.1") sets
// another value, so that tests can exercise every path; a malformed value is ignored.

namespace platform {

struct OsVersion {
    unsigned major;
    unsigned minor;
};

OsVersion ReadOsVersion();

} // namespace platform
