#!/bin/sh
# SPDX-License-Identifier: MIT
# Bounded fuzz run: FUZZER SEED_DIR ARTIFACT_DIR [libFuzzer options...]
# New inputs go to a temporary corpus that is removed afterwards; the seed directory stays as
# the build made it. Crash inputs are kept in ARTIFACT_DIR.
set -eu
fuzzer=$1 seeds=$2 artifacts=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/tlx27n-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$artifacts"
"$fuzzer" -artifact_prefix="$artifacts/" "$@" "$work" "$seeds"
