#!/usr/bin/env bash
# Prints, word for word, the commands of the README's Debian installation section for one
# release: the section's code blocks, except those that a paragraph beginning "Sur Debian N"
# gives to another release. The Debian legs of the test command run them in a fresh system, and
# a test checks their packages against scripts/paquets.sh, so that the README cannot drift.
# Usage: scripts/installation-readme.sh <release number: 12 or 13>
set -euo pipefail
[[ ${1:-} =~ ^[0-9]+$ ]] || { echo "usage : $0 <numéro de la version de Debian>" >&2; exit 2; }
readme=$(dirname "$0")/../README.md

awk -v version="$1" '
  /^## / { section = ($0 ~ /^## Installation sur Debian/); next }
  !section { next }
  /^$/ { apres_vide = 1; next }
  /^    / { if (pour_cette_version) print substr($0, 5); apres_vide = 0; next }
  apres_vide {
    # A paragraph starts: it says which release the blocks after it are for.
    pour_cette_version = !match($0, /^Sur Debian [0-9]+/) || substr($0, 12, RLENGTH - 11) == version
  }
  { apres_vide = 0 }
' "$readme"
