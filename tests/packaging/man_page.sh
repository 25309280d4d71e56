#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A manual page: mandoc finds nothing to say about it, it carries the project's version and
# release date, and the pages of this project that it names exist.
source "$(dirname "$0")/common.sh" "$1"
shift
page=$1

out=$("$mandoc" -T lint -W style "$page" 2>&1) || true
[ -z "$out" ] || fail "mandoc: $out"
grep -q "^\.TH [^ ]* [0-9] $release_date \"tlx27n $version\"" "$page" ||
    fail "the .TH line lacks the version $version or the date $release_date: $(grep '^\.TH' "$page")"

names=()
for p in $man_pages; do names+=("$(basename "$p")"); done
mapfile -t named < <(grep -o 'tlx27n[a-z\\-]*\s*([0-9])' "$page" | sed -e 's/\\-/-/g' -e 's/\s*(\([0-9]\))/.\1/' | sort -u)
for ref in "${named[@]}"; do
    [[ " ${names[*]} " == *" $ref "* ]] || fail "names $ref, which does not exist"
done
finish
