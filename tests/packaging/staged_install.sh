#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs each component into a staging folder of its own and checks the files it holds; then
# all of them into one, where every program starts from its installed folder and finds
# libtlx27n.so.1 without ldconfig or LD_LIBRARY_PATH, and the tray program's plug-in lies where
# the program looks for it first.
source "$(dirname "$0")/common.sh" "$1"
shift

prefix=/opt/tlx27n-staged
components='runtime development programs documentation'
for component in $components; do
    mapfile -t expected < <(patterns "$component" "$prefix")
    stage "$work/$component" "$prefix" "$component"
    check_files "component $component" "$work/$component" "${expected[@]}"
done

root=$work/all
# shellcheck disable=SC2086
stage "$root" "$prefix" $components
bin=$root/$(below "$prefix" "$bindir")
run_programs "staged install" "$bin"

# The library the programs load is the installed one, found through their own search path.
for program in $programs; do
    loaded=$(ldd "$bin/$program" | awk '$1 == "libtlx27n.so.'"$soversion"'" { print $3 }')
    [ -z "$loaded" ] && continue # a program that does not use the library
    [ "$(readlink -f "$loaded")" = "$(readlink -f "$root/$(below "$prefix" "$libdir")/libtlx27n.so.$soversion")" ] ||
        fail "$program loads $loaded"
done
libraries=$(ldd "$bin/tlx27nctl")
grep -q "libtlx27n.so.$soversion => $root" <<<"$libraries" ||
    fail "tlx27nctl does not load the staged library: $libraries"

plugin=$bin/$plugindir_from_bindir/libVxMicCtl.so
[ -f "$plugin" ] || fail "the plug-in is not at $plugin, where the tray program looks first"

# tlx27n.pc names the prefix of the install, not the one the build was configured for.
pc=$root/$(below "$prefix" "$libdir")/pkgconfig/tlx27n.pc
grep -qx "prefix=$prefix" "$pc" || fail "tlx27n.pc: $(grep '^prefix=' "$pc")"
finish
