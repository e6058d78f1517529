#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelvane in the per-user data directory,
# seeded with the shipped verb files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
installe_paquets "${PAQUETS_CONSTRUCTION[@]}"

cmake --preset default >/dev/null
# The program alone: the tests and the measurements wait for scripts/tester.sh.
cmake --build --preset default -j "$(nproc)" --target kelvane
KELVANE_PROGRAMME="$PWD/build/default/app/kelvane" KELVANE_DONNEES_LIVREES="$PWD/data" \
  exec packaging/kelvane.sh
