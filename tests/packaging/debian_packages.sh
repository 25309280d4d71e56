#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages CPack makes from this build: lintian finds no error or warning, each
# package holds its component's files with its copyright file and change log, the dependencies
# and maintainer files are there, and the programs of the unpacked packages run.
source "$(dirname "$0")/common.sh" "$1"
shift

out=$work/out
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack"
    finish
fi
arch=$(dpkg --print-architecture)
runtime=libtlx27n$soversion
declare -A package=([runtime]=$runtime [development]=libtlx27n-dev [programs]=tlx27n)
deb() { echo "$out/${package[$1]}_${version}_$arch.deb"; }

# This build is configured for /usr/local, so its library folder is lib, not the multiarch
# folder that a build for /usr (scripts/build-deb.sh) has; only there would the cross-compiling
# pkg-config find tlx27n.pc.
suppress=()
[[ $libdir == lib ]] && suppress=(--suppress-tags pkg-config-unavailable-for-cross-compilation)
if ! "$lintian" --fail-on error,warning "${suppress[@]}" "$(deb runtime)" "$(deb development)" \
    "$(deb programs)" >"$work/lintian.log" 2>&1; then
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"
fi

for component in runtime development programs; do
    name=${package[$component]}
    mapfile -t expected < <(patterns "$component" /usr)
    expected+=("usr/share/doc/$name/copyright" "usr/share/doc/$name/changelog.gz")
    dpkg-deb -x "$(deb "$component")" "$work/$component"
    check_files "package $name" "$work/$component" "${expected[@]}"
done

# control field, package, what it must hold
fields=(
    "Depends:runtime:libc6 ("
    "Depends:development:$runtime (= $version)"
    "Depends:programs:$runtime (= $version)"
    "Depends:programs:libqt6widgets6"
    "Depends:programs:libpulse0"
    "Recommends:programs:qt6-wayland"
    "Recommends:programs:qt6-translations-l10n"
    "Recommends:programs:fonts-noto-cjk"
    "Recommends:programs:ca-certificates"
    "Suggests:programs:baresip-core"
    "Section:runtime:libs"
    "Section:development:libdevel"
)
for f in "${fields[@]}"; do
    IFS=: read -r field component wanted <<<"$f"
    value=$(dpkg-deb -f "$(deb "$component")" "$field")
    [[ $value == *"$wanted"* ]] || fail "${package[$component]} $field: '$value' lacks '$wanted'"
done

# Maintainer files: the library's shlibs and ldconfig trigger, the programs' udev reload.
# (Outputs are read whole before they are searched: grep -q would end a pipe early.)
control() { dpkg-deb --ctrl-tarfile "$(deb "$1")" | tar -tvf - | awk '{ print $1, $6 }'; }
members=$(control runtime)
grep -qx -- '-rw-r--r-- ./shlibs' <<<"$members" || fail "$runtime: no shlibs"
grep -qx -- '-rw-r--r-- ./triggers' <<<"$members" || fail "$runtime: no triggers"
[ "$(dpkg-deb -I "$(deb runtime)" shlibs | grep -v '^#')" = "libtlx27n $soversion $runtime (>= $version)" ] ||
    fail "$runtime shlibs: $(dpkg-deb -I "$(deb runtime)" shlibs)"
members=$(control programs)
for script in postinst postrm; do
    grep -qx -- "-rwxr-xr-x ./$script" <<<"$members" || fail "tlx27n: no $script"
    text=$(dpkg-deb -I "$(deb programs)" "$script")
    sh -n <<<"$text" || fail "tlx27n $script: syntax"
    grep -q 'udevadm trigger' <<<"$text" || fail "$script: no trigger"
done

# Unpacked together, the programs run with the unpacked library.
for component in runtime development programs; do
    dpkg-deb -x "$(deb "$component")" "$work/root"
done
run_programs "unpacked packages" "$work/root/usr/bin"
finish
