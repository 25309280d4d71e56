#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the project's Debian packages for /usr and checks them with lintian:
#   libtlx27n1     the device access library
#   libtlx27n-dev  what programs build against it with
#   tlx27n         the programs, the udev rule, desktop files, manual pages
# They land in build/deb/packages/; install the programs with
#   sudo apt install ./build/deb/packages/tlx27n_*.deb ./build/deb/packages/libtlx27n1_*.deb
# Installs its Debian packages first (as root; as a normal user it names the missing ones).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

# Debian's compiler and linker flags, hardening included; the preprocessor's go with the
# compiler's, as Debian's own CMake builds pass them.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake --preset deb \
  -DCMAKE_C_FLAGS="$CFLAGS $CPPFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build --preset deb -j "$(nproc)"
rm -rf build/deb/packages
cpack --preset deb
lintian --fail-on error,warning build/deb/packages/*.deb
ls -1 build/deb/packages/*.deb
