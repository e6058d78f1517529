#!/usr/bin/env bash
# The Windows leg of the test command: in the Debian 13 system the priming made
# (scripts/windows-amorce.sh), builds Kelvane for Windows with MinGW-w64 against the kept Qt,
# and libsodium, runs its tests under Wine (their output to a file: Wine loses
# QtTest's output to a pipe), makes the NSIS installer, and installs and uninstalls it silently
# in a fresh Wine prefix. When the priming has not run on this machine, says so and exits 0: the
# cold builds take an hour of a 2-core machine, beyond CI's time. Runs as root.
# Usage: scripts/windows.sh; KELVANE_TACHES sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
source scripts/systeme-debian.sh
taches=${KELVANE_TACHES:-$(nproc)}

exige_root "chroot, montages"
saute() {
  echo "=== Windows : volet sauté : $1 ; lancez scripts/windows-amorce.sh en root pour préparer" \
       "ce poste (une heure environ sur 2 cœurs, une seule fois) ==="
  exit 0
}
[ -f "$(base_systeme windows-systeme trixie "${PAQUETS_WINDOWS[@]}")" ] && [ -f "$(temoin_windows)" ] \
  || saute "Qt et libsodium pour Windows ne sont pas encore construits sur ce poste"

prepare_systeme windows-systeme trixie "${PAQUETS_WINDOWS[@]}"
monte_cache
manquantes=$(dans_systeme 'scripts/windows/dependances.sh manquantes')
[ -z "$manquantes" ] || saute "à reconstruire pour Windows : $(echo $manquantes)"
dans_systeme "KELVANE_TACHES=$taches scripts/windows/construit-et-teste.sh"
