#!/bin/sh
# Starts Kelvane. Its working folder, where it keeps its verb, score and password files, is the
# folder given by --dossier DIR (or the variable KELVANE_DOSSIER, the option winning), for
# example a class's folder on the school's file server; without one, the program takes the
# per-user data directory. The program itself checks the folder, creates the per-user one and
# seeds it with the shipped verb files: this script only passes the folder on, in
# KELVANE_DOSSIER.
# The other arguments go to the program as they are; it stays in the folder the command was
# typed in, from which the program takes a relative --exporter-scores file.
# The build tree starts it with KELVANE_PROGRAMME (the program) set; an installed launcher has
# the program's path built in.
set -eu
programme=${KELVANE_PROGRAMME:-@KELVANE_PROGRAMME@}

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

if [ -n "$dossier" ]; then
  KELVANE_DOSSIER=$dossier
  export KELVANE_DOSSIER
fi
exec "$programme" "$@"
