# SPDX-License-Identifier: MIT
# Shared by the packaging tests (sourced with the layout file as its argument): the layout, a
# temporary folder removed at exit, failure counting, staged installs and file-list checks.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/tlx27n-packaging.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "all checks passed"
}

# below PREFIX DIR: where DIR (relative to PREFIX, or absolute) lies below a staging root.
below() {
    case $2 in
    /*) echo "${2#/}" ;;
    *) echo "${1#/}/$2" ;;
    esac
}

# stage ROOT PREFIX COMPONENT...: installs the components as `cmake --install` does for PREFIX,
# below ROOT. One component at a time, so that the build's install_manifest.txt (which a user's
# uninstall reads) is left alone.
stage() {
    local root=$1 prefix=$2
    shift 2
    for component in "$@"; do
        DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" --component "$component" \
            >"$work/install.log" 2>&1 || {
            cat "$work/install.log" >&2
            fail "installing component $component"
        }
    done
}

# patterns COMPONENT PREFIX: the files a component installs for PREFIX, as patterns relative to
# the staging root; a leading '?' marks a file that is there only when the build made it.
patterns() {
    local p=$2
    local lib inc data
    lib=$(below "$p" "$libdir")
    inc=$(below "$p" "$includedir")
    data=$(below "$p" "$datadir")
    case $1 in
    runtime)
        echo "$lib/libtlx27n.so.$soversion"
        echo "$lib/libtlx27n.so.$version"
        ;;
    development)
        echo "$inc/tlx27n.h"
        echo "$lib/libtlx27n.so"
        echo "$lib/pkgconfig/tlx27n.pc"
        for f in tlx27nConfig tlx27nConfigVersion tlx27nTargets "tlx27nTargets-$config"; do
            echo "$lib/cmake/tlx27n/$f.cmake"
        done
        ;;
    programs)
        for program in $programs; do
            echo "$(below "$p" "$bindir")/$program"
            echo "$(below "$p" "$mandir")/man1/$program.1.gz"
        done
        echo "$(below "$p" "$plugindir")/libVxMicCtl.so"
        echo "$(below "$p" "$udevdir")/70-tlx27n.rules"
        echo "$data/bash-completion/completions/tlx27nctl"
        echo "$data/zsh/vendor-completions/_tlx27nctl"
        echo "$data/fish/vendor_completions.d/tlx27nctl.fish"
        echo "$data/applications/tlx27n-controller.desktop"
        echo "$data/metainfo/$appstream_id.metainfo.xml"
        for size in $icon_sizes; do
            echo "$data/icons/hicolor/${size}x$size/apps/tlx27n-controller.png"
        done
        echo "$data/icons/hicolor/scalable/apps/tlx27n-controller.svg"
        echo "$data/icons/hicolor/symbolic/apps/tlx27n-controller-symbolic.svg"
        echo "$(below "$p" "$appdatadir")/TLX-27N_en.pdf"
        for language in de es fr it ja ko; do
            echo "$(below "$p" "$appdatadir")/translations/TLX27NController_res$language.qm"
        done
        ;;
    documentation)
        echo "$(below "$p" "$docdir")/LICENSE"
        ;;
    esac
}

# check_files WHAT ROOT PATTERN...: every file below ROOT matches a pattern, and every pattern
# without '?' matches a file.
check_files() {
    local what=$1 root=$2
    shift 2
    local files
    mapfile -t files < <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
    local f p found
    for f in "${files[@]}"; do
        found=0
        for p in "$@"; do
            # shellcheck disable=SC2053
            if [[ $f == ${p#\?} ]]; then
                found=1
                break
            fi
        done
        [ "$found" -eq 1 ] || fail "$what: unexpected file $f"
    done
    for p in "$@"; do
        [[ $p == \?* ]] && continue
        found=0
        for f in "${files[@]}"; do
            # shellcheck disable=SC2053
            if [[ $f == $p ]]; then
                found=1
                break
            fi
        done
        [ "$found" -eq 1 ] || fail "$what: missing $p"
    done
}

# run_programs WHAT BINDIR: every program answers --version from BINDIR with a bare
# environment (no LD_LIBRARY_PATH, no display), and tlx27nctl reaches the library: no unit in an
# empty root is exit status 3.
run_programs() {
    local what=$1 bin=$2
    mkdir -p "$work/empty-root"
    local program out
    for program in $programs; do
        out=$(env -i PATH=/usr/bin:/bin HOME="$work" "$bin/$program" --version 2>&1) ||
            fail "$what: $program --version failed: $out"
        [ "$out" = "$program $version" ] || fail "$what: $program --version says '$out'"
    done
    local status=0
    env -i PATH=/usr/bin:/bin HOME="$work" TLX27N_HID_ROOT="$work/empty-root" \
        "$bin/tlx27nctl" status >"$work/status.out" 2>&1 || status=$?
    [ "$status" -eq 3 ] || fail "$what: tlx27nctl status without a unit gave $status: $(cat "$work/status.out")"
}
