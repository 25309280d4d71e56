// SPDX-License-Identifier: MIT
// A C++ program of others that uses the installed library through find_package(tlx27n).
#include <cstdio>
#include <tlx27n.h>

int main() {
    std::printf("present: %d\n", static_cast<int>(tlx27nIsPresent()));
    return 0;
}
