#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: the normal build, the library, simulator and
# CLI tests again under AddressSanitizer+UBSan and under ThreadSanitizer, and a short
# bounded run of each fuzz target. Installs its Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
# Tests that are not specific to the controller: these also run under the sanitizers.
core_labels='api|sim|firmware|cli|unit'

step() { printf '\n=== %s ===\n' "$*"; }

step "normal build"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
step "all tests"
ctest --preset default -j "$jobs"

for san in asan tsan; do
  step "$san build"
  cmake --preset "$san" >/dev/null
  cmake --build --preset "$san" -j "$jobs"
  step "$san tests"
  ctest --preset "$san" -j "$jobs" -L "$core_labels"
done

step "fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
step "bounded fuzz runs"
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
step "all test runs passed"
