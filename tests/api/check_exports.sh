#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the shared library defines exactly the four exports (under one version node) and
# carries the SONAME libtlx27n.so.1.
set -eu
lib=$1
# The GNU linkers add the version node itself as an absolute symbol; it is not an export.
defined=$(nm -D --defined-only "$lib" | awk '$2 != "A" { print $3 }' | sort | tr '\n' ' ')
expected="tlx27nDestroy@@TLX27N_1 tlx27nDeviceControl@@TLX27N_1 tlx27nInitialize@@TLX27N_1 tlx27nIsPresent@@TLX27N_1 "
if [ "$defined" != "$expected" ]; then
    echo "defined symbols: $defined" >&2
    exit 1
fi
soname=$(objdump -p "$lib" | awk '$1 == "SONAME" { print $2 }')
if [ "$soname" != "libtlx27n.so.1" ]; then
    echo "SONAME: $soname" >&2
    exit 1
fi
