#!/bin/sh
# Starts Kelvane in the per-user data directory, where it keeps its scores and password file.
# The directory is created on first use and seeded with the shipped verb files; a file that is
# already there is never overwritten, so scores and edited files survive upgrades.
# The build tree starts it with KELVANE_PROGRAMME (the program) and KELVANE_DONNEES_LIVREES
# (the folder of the shipped verb files) set; an installed launcher has both paths built in.
set -eu
programme=${KELVANE_PROGRAMME:-@KELVANE_PROGRAMME@}
livrees=${KELVANE_DONNEES_LIVREES:-@KELVANE_DONNEES@}
donnees=${XDG_DATA_HOME:-$HOME/.local/share}/kelvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kelvane : aucun affichage graphique disponible (variable DISPLAY ou WAYLAND_DISPLAY absente)." >&2
  exit 1
fi

mkdir -p "$donnees"
for fichier in anglais.txt allemand.txt; do
  [ -e "$donnees/$fichier" ] || cp "$livrees/$fichier" "$donnees/$fichier"
done
cd "$donnees"
exec "$programme" "$@"
