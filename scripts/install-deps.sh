#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs to build, run and test.
# Usage: scripts/install-deps.sh [build|run|test|package]   (default: test, which includes build;
# package: what scripts/build-deb.sh needs besides the build)
set -euo pipefail
what=${1:-test}

build_pkgs=(cmake ninja-build g++ clang libclang-rt-dev lld pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev libqt6svg6-dev libgl-dev
  zlib1g-dev libpulse-dev libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core)
# Qt's own texts in the program's six languages; a font with Japanese and Korean glyphs is
# recommended for running (the tests use the small fonts-wqy-microhei instead).
# qt6-wayland: the program runs on a Wayland session without an X server. ca-certificates: the
# firmware download verifies its https server against the system's authorities. baresip-core:
# the demo's tour with a real SIP softphone (run-demo.sh --tour --softphone).
run_pkgs=(pulseaudio pulseaudio-utils dbus xvfb xauth trayer x11-utils xdotool imagemagick
  qt6-translations-l10n qt6-wayland ca-certificates baresip-core)
recommended_pkgs=(fonts-noto-cjk)
# The packaging tests also make the Debian packages and run the validators.
package_pkgs=(dpkg-dev file lintian)
# zsh and fish run the command line's completions in the tests. The desktop tests start an X
# server with and without a tray (trayer, looked into with libxcb) and a headless Wayland
# compositor (weston) for the program on qt6-wayland. openssl makes the test HTTPS server's
# certificates.
test_pkgs=(pulseaudio pulseaudio-utils dbus xvfb xauth imagemagick python3 baresip-core
  poppler-utils "${package_pkgs[@]}" mandoc desktop-file-utils appstream
  qt6-translations-l10n fonts-wqy-microhei zsh fish trayer libxcb1-dev weston qt6-wayland
  openssl)

case "$what" in
  build) pkgs=("${build_pkgs[@]}") ;;
  run) pkgs=("${build_pkgs[@]}" "${run_pkgs[@]}" "${recommended_pkgs[@]}") ;;
  test) pkgs=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  package) pkgs=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
  *) echo "usage: $0 [build|run|test|package]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root (or with sudo) to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
