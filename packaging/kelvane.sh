#!/bin/sh
# Starts Kelvane in its working folder, where it keeps its scores and password file: by default
# the per-user data directory; for a class sharing one score table, the folder given by
# --dossier DIR (or the variable KELVANE_DOSSIER), for example on the school's file server.
# The per-user directory is created on first use; a given folder must already exist. Either is
# seeded with the shipped verb files where they are missing. A verb file that is already there
# is replaced only when it is, byte for byte, a version shipped earlier (versions-livrees.sha256
# lists them all), so corrected lists reach their users while a file a teacher edited, the
# scores and the password are never touched.
# --exporter-scores FICHIER (or --exporter-scores=FICHIER) writes the score table for a
# spreadsheet: a relative FICHIER is taken from the folder the command was typed in, not from
# the working folder; an empty one goes as it is, for the program to refuse.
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
    --exporter-scores)
      set -- "$@" "$argument"
      if [ "$nb" -gt 0 ]; then
        case $1 in
          /* | '') set -- "$@" "$1" ;;
          *) set -- "$@" "$PWD/$1" ;;
        esac
        shift
        nb=$((nb - 1))
      fi
      ;;
    --exporter-scores=/* | --exporter-scores=) set -- "$@" "$argument" ;;
    --exporter-scores=*) set -- "$@" "--exporter-scores=$PWD/${argument#--exporter-scores=}" ;;
    *) set -- "$@" "$argument" ;;
  esac
done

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

# Whether <file> holds exactly a version of the shipped file <name>.
version_livree() {
  empreinte=$(sha256sum <"$1") || return 1
  grep -qxF "${empreinte%% *}  $2" "$livrees/versions-livrees.sha256"
}

# The new file is written beside the old one and renamed over it, so that the folder always
# holds one whole version.
for fichier in anglais.txt allemand.txt; do
  cible=$dossier/$fichier
  [ -w "$dossier" ] || continue
  if [ ! -e "$cible" ] && [ ! -L "$cible" ]; then
    cp "$livrees/$fichier" "$cible"
  elif [ -f "$cible" ] && [ ! -L "$cible" ] && [ -w "$cible" ] && ! cmp -s "$livrees/$fichier" "$cible" \
    && version_livree "$cible" "$fichier"; then
    nouveau=$(mktemp "$dossier/.$fichier.XXXXXX")
    cp "$livrees/$fichier" "$nouveau"
    chmod --reference="$cible" "$nouveau"
    mv -f "$nouveau" "$cible"
  fi
done
cd "$dossier"
exec "$programme" "$@"
