#!/usr/bin/env bash
# Primes the Windows leg's cache: in a Debian 13 system like the Debian 13 leg's, builds for
# Windows, once per machine, what the program links (Qt and libsodium, from Debian's
# sources; see scripts/windows/dependances.sh) and keeps it in /var/cache/kelvane. Takes about an
# hour of a 2-core machine when cold, seconds when warm. The Windows leg of the test command
# (scripts/windows.sh) is skipped while this has not run. Runs as root.
# Usage: scripts/windows-amorce.sh; KELVANE_TACHES sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
source scripts/systeme-debian.sh
taches=${KELVANE_TACHES:-$(nproc)}

exige_root "debootstrap, chroot, montages"
prepare_systeme windows-systeme trixie "${PAQUETS_WINDOWS[@]}"
monte_cache
dans_systeme "KELVANE_TACHES=$taches scripts/windows/dependances.sh construit"
# What the Windows leg looks for before it unpacks anything.
touch "$(temoin_windows)"
