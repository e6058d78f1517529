#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in the ordinary build and under
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the readers of outside input
# for a bounded time (scripts/fuzz.sh), then, in fresh Debian 13 systems, follows the README's
# installation section and builds and tests again (scripts/debian13.sh, as root), then builds
# for Windows and tests under Wine (scripts/windows.sh, as root). Exits non-zero on any failure.
# The Windows leg needs this machine primed once by scripts/windows-amorce.sh: until then it
# says plainly that it was skipped, and why.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
installe_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_PAQUET[@]}" "${PAQUETS_TESTS[@]}"

for preset in default asan; do
  echo "=== Préréglage $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset"
done

echo "=== Fuzzing ==="
scripts/fuzz.sh

echo "=== Debian 13 ==="
en_root scripts/debian13.sh

echo "=== Windows ==="
en_root scripts/windows.sh
