#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tray program's desktop entry and AppStream metainfo pass their validators, and the
# rendered icons have the sizes of their folders.
source "$(dirname "$0")/common.sh" "$1"
shift

entry=$source/packaging/tlx27n-controller.desktop
out=$("$desktop_file_validate" "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

metainfo=$build/packaging/$appstream_id.metainfo.xml
out=$("$appstreamcli" validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"
[[ $out == *"Validation was successful." ]] && [[ $out != *pedantic* ]] ||
    fail "appstreamcli: $out"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" ||
    fail "metainfo: no release $version of $release_date"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
    fail "metainfo: the launchable is not the desktop entry"

for size in $icon_sizes; do
    png=$build/packaging/icons/icon/1/$size.png
    got=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")' "$png")
    [ "$got" = "${size}x$size" ] || fail "icon $size: $got"
done
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
    "$source/packaging/icons/tlx27n-controller-symbolic.svg" || fail "symbolic icon: not XML"
finish
