#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs each one for a bounded time over a copy
# of its seed corpus in tests/fuzz/, so that the committed corpus stays as it is. The targets
# run side by side, so the step takes about its time limit whatever the number of targets.
# Exits non-zero on any finding: a crash, a sanitizer report, a broken check, an input that
# runs over 5 s, or memory over 512 MB; the input that did it is kept in build/fuzz/trouvailles/.
# Usage: scripts/fuzz.sh [seconds per target, default 20]; KELVANE_TACHES sets the parallel
# compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
duree=${1:-20}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${KELVANE_TACHES:-$(nproc)}"

construction=$PWD/build/fuzz
# The targets are those fuzz/CMakeLists.txt builds.
read -r -a cibles <"$construction/fuzz/cibles"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
trouvailles=$construction/trouvailles
mkdir -p "$trouvailles"

# A small quarantine keeps AddressSanitizer's memory within the limit over a long run; the
# targets' working files go under the run's temporary directory.
export ASAN_OPTIONS=quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 TMPDIR=$travail
declare -A pids
for cible in "${cibles[@]}"; do
  cp -r "tests/fuzz/$cible" "$travail/corpus-$cible"
  options=()
  # A full score file is 40,000 bytes: the score targets must reach past it.
  case $cible in scores | noms) options+=(-max_len=41000) ;; esac
  "$construction/fuzz/fuzz_$cible" -max_total_time="$duree" -rss_limit_mb=512 -timeout=5 \
    "${options[@]}" -artifact_prefix="$trouvailles/$cible-" "$travail/corpus-$cible" \
    >"$travail/$cible.log" 2>&1 &
  pids[$cible]=$!
done

echec=0
for cible in "${cibles[@]}"; do
  if wait "${pids[$cible]}"; then
    echo "fuzz_$cible : $(grep -E '^#[0-9]+.*DONE' "$travail/$cible.log" | tail -1)"
  else
    echo "fuzz_$cible : ÉCHEC" >&2
    tail -n 40 "$travail/$cible.log" >&2
    echec=1
  fi
done
[ "$echec" -eq 0 ] || echo "Entrées fautives : $trouvailles" >&2
exit "$echec"
