#!/usr/bin/env bash
# Start-up measurement: time from launch to the first window on screen, and peak memory, of
# Kelvane (its first dialog) and of a minimal Qt Widgets program showing one small dialog
# (the toolkit's floor), in alternating runs under a virtual display. Prints the medians and
# the ratios Kelvane / floor.  Usage: scripts/mesure-demarrage.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
installe_paquets "${PAQUETS_CONSTRUCTION[@]}" xvfb x11-utils libx11-dev

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target kelvane chrono-premiere-fenetre plancher-qt >/dev/null

essais=${1:-21}
construction=$PWD/build/default
chrono=$construction/bench/demarrage/chrono-premiere-fenetre
travail=$(mktemp -d)
trap 'kill "$serveur" 2>/dev/null || true; rm -rf "$travail"' EXIT
cp data/anglais.txt data/allemand.txt "$travail"

affichage=:$((90 + RANDOM % 100))
Xvfb "$affichage" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
serveur=$!
export DISPLAY=$affichage QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# One unmeasured run of each first, so that both start with warm file caches.
(cd "$travail" && "$chrono" "$construction/app/kelvane" >/dev/null)
"$chrono" "$construction/bench/demarrage/plancher-qt" >/dev/null

for _ in $(seq "$essais"); do
  (cd "$travail" && "$chrono" "$construction/app/kelvane") >>"$travail/kelvane.mes"
  "$chrono" "$construction/bench/demarrage/plancher-qt" >>"$travail/plancher.mes"
done

mediane() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
k_ms=$(cut -d' ' -f1 "$travail/kelvane.mes" | mediane)
p_ms=$(cut -d' ' -f1 "$travail/plancher.mes" | mediane)
k_ko=$(cut -d' ' -f2 "$travail/kelvane.mes" | mediane)
p_ko=$(cut -d' ' -f2 "$travail/plancher.mes" | mediane)
echo "Essais alternés : $essais de chaque"
awk -v km="$k_ms" -v pm="$p_ms" -v kk="$k_ko" -v pk="$p_ko" 'BEGIN {
  printf "Première fenêtre : Kelvane %.1f ms, plancher Qt %.1f ms, rapport %.3f\n", km, pm, km / pm
  printf "Mémoire de pointe : Kelvane %d Ko, plancher Qt %d Ko, rapport %.3f\n", kk, pk, kk / pk
}'
