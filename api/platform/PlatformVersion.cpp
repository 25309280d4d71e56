// SPDX-License-Identifier: MIT
#include "platform/PlatformVersion.h"

#include <atomic>

namespace tlx27n {
namespace {

constexpr unsigned kDefaultMajor = 6;
constexpr unsigned kDefaultMinor = 1;

std::atomic<unsigned> g_major{kDefaultMajor};
std::atomic<unsigned> g_minor{kDefaultMinor};

} // namespace

PlatformVersion CurrentPlatformVersion() {
    return {g_major.load(std::memory_order_relaxed), g_minor.load(std::memory_order_relaxed)};
}

void SetPlatformVersionForTesting(PlatformVersion version) {
    g_major.store(version.major, std::memory_order_relaxed);
    g_minor.store(version.minor, std::memory_order_relaxed);
}

} // namespace tlx27n
