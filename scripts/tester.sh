#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in the ordinary build and under
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the readers of outside input
# for a bounded time (scripts/fuzz.sh), then, in fresh Debian 13 systems, follows the README's
# installation section and builds and tests again (scripts/debian13.sh, as root). Exits non-zero
# on any failure. The Windows leg (scripts/windows.sh, as root, on a machine primed by
# scripts/windows-amorce.sh) runs only with KELVANE_VOLET_WINDOWS=1: it does not pass end to end
# yet, and a leg known to fail would hide the others' verdict.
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
if [[ "${KELVANE_VOLET_WINDOWS:-0}" == 1 ]]; then
  en_root scripts/windows.sh
else
  echo "Volet Windows non lancé par défaut : il ne passe pas encore de bout en bout" \
       "(tst_effacement et tst_export_csv échouent sous Wine, les tests des fenêtres n'y ont" \
       "jamais tourné). Pour le lancer : KELVANE_VOLET_WINDOWS=1 scripts/tester.sh"
fi
