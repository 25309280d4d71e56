#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Programs of others built against a staged install of the runtime and development components:
# a C program with pkg-config, a C++ program with find_package(tlx27n), which also takes or
# refuses the versions asked for as its version file says.
source "$(dirname "$0")/common.sh" "$1"
shift
consumer=$1

prefix=/opt/tlx27n-staged
root=$work/root
stage "$root" "$prefix" runtime development
lib=$root/$(below "$prefix" "$libdir")
mkdir -p "$work/empty-root"

# pkg-config, with the staging root as its sysroot.
export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
[ "$("$pkg_config" --modversion tlx27n)" = "$version" ] || fail "pkg-config version"
read -r cflags < <("$pkg_config" --cflags tlx27n)
[ "$cflags" = "-I$root/$(below "$prefix" "$includedir")" ] || fail "pkg-config --cflags: $cflags"
# shellcheck disable=SC2046
if "$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror -o "$work/c-consumer" "$consumer/consumer.c" \
    $("$pkg_config" --cflags --libs tlx27n) 2>"$work/cc.log"; then
    out=$(LD_LIBRARY_PATH=$lib TLX27N_HID_ROOT=$work/empty-root "$work/c-consumer")
    [ "$out" = "present: 0" ] || fail "C consumer says '$out'"
else
    fail "C consumer does not build: $(cat "$work/cc.log")"
fi

# find_package: the version asked for, and whether the package accepts it.
cases=(
    "any:"
    "any:$version"
    "any:${version%.*}"
    "none:$((${version%%.*} + 1))"
    "none:${version%%.*}.99"
)
for c in "${cases[@]}"; do
    accepted=${c%%:*}
    wanted=${c#*:}
    dir=$work/cmake-${wanted:-none}
    if "$cmake" -S "$consumer" -B "$dir" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make_program" \
        -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$root$prefix" \
        -DWANTED_VERSION="$wanted" >"$work/cmake.log" 2>&1; then
        [ "$accepted" = any ] || fail "find_package(tlx27n $wanted) accepted version $version"
    else
        [ "$accepted" = none ] || fail "find_package(tlx27n $wanted): $(cat "$work/cmake.log")"
        continue
    fi
    [ -n "$wanted" ] && continue # one build is enough
    if "$cmake" --build "$dir" >"$work/build.log" 2>&1; then
        out=$(TLX27N_HID_ROOT=$work/empty-root "$dir/consumer")
        [ "$out" = "present: 0" ] || fail "C++ consumer says '$out'"
    else
        fail "C++ consumer does not build: $(cat "$work/build.log")"
    fi
done
finish
