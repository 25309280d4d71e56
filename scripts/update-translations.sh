#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes the controller's six language files from the sources: every text marked for
# translation anywhere below controller/ (QT_TRANSLATE_NOOP, tr) becomes an entry, new texts
# arrive as unfinished entries to translate, and entries whose text the program no longer has
# are dropped. Translations of texts that did not change are kept.
# Usage: scripts/update-translations.sh [folder]   (then translate the new entries; see
# controller/res/translations/README.md). The folder holding the .ts files is
# controller/res/translations unless given (the tests refresh a copy to see whether the
# committed files are up to date).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-$root/controller/res/translations}" && pwd)
cd "$root"

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" \
                   "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      lupdate=$candidate
      break
    fi
  done
fi
if [ -z "$lupdate" ]; then
  echo "lupdate not found: install qt6-l10n-tools (scripts/install-deps.sh build)" >&2
  exit 1
fi

for lang in de es fr it ja ko; do
  "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h \
    -source-language en -target-language "$lang" \
    controller -ts "$out/TLX27NController_res$lang.ts"
done

# What is left to translate, per language.
for ts in "$out"/TLX27NController_res*.ts; do
  open=$(grep -c 'type="unfinished"' "$ts" || true)
  if [ "$open" -gt 0 ]; then
    echo "$ts: $open entries to translate"
  fi
done
