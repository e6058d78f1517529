#!/bin/sh
# Starts Kelvane in its working folder, where it keeps its scores and password file: by default
# the per-user data directory; for a class sharing one score table, the folder given by
# --dossier DIR (or the variable KELVANE_DOSSIER), for example on the school's file server.
# The per-user directory is created on first use; a given folder must already exist. Either is
# seeded with the shipped verb files where they are missing; a file that is already there is
# never overwritten, so scores and edited files survive upgrades.
# The build tree starts it with KELVANE_PROGRAMME (the program) and KELVANE_DONNEES_LIVREES
# (the folder of the shipped verb files) set; an installed launcher has both paths built in.
set -eu
programme=${KELVANE_PROGRAMME:-@KELVANE_PROGRAMME@}
livrees=${KELVANE_DONNEES_LIVREES:-@KELVANE_DONNEES@}

erreur() {
  echo "Kelvane : $*" >&2
  exit 1
}

dossier=${KELVANE_DOSSIER:-}
# --dossier is taken out of the arguments; the others go to the program (Qt's own options).
nb=$#
while [ "$nb" -gt 0 ]; do
  argument=$1
  shift
  nb=$((nb - 1))
  case $argument in
    --dossier)
      [ "$nb" -gt 0 ] || erreur "l'option --dossier attend le chemin d'un dossier."
      dossier=$1
      shift
      nb=$((nb - 1))
      ;;
    --dossier=*) dossier=${argument#--dossier=} ;;
    *) set -- "$@" "$argument" ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  erreur "aucun affichage graphique disponible (variable DISPLAY ou WAYLAND_DISPLAY absente)."
fi

if [ -z "$dossier" ]; then
  dossier=${XDG_DATA_HOME:-$HOME/.local/share}/kelvane
  mkdir -p "$dossier"
fi
[ -e "$dossier" ] || erreur "le dossier « $dossier » n'existe pas."
[ -d "$dossier" ] || erreur "« $dossier » n'est pas un dossier."
# A teacher may make the folder read-only so that pupils add no file: then its score file
# must be writable.
if [ ! -w "$dossier" ] && [ ! -w "$dossier/KELVANE.SCO" ]; then
  erreur "impossible d'écrire dans le dossier « $dossier » (ni le dossier ni son fichier KELVANE.SCO ne sont accessibles en écriture)."
fi

for fichier in anglais.txt allemand.txt; do
  if [ ! -e "$dossier/$fichier" ] && [ -w "$dossier" ]; then
    cp "$livrees/$fichier" "$dossier/$fichier"
  fi
done
cd "$dossier"
exec "$programme" "$@"
