# The installed launcher starts the program, and the installed program finds the shipped verb
# files from its own place.
# A fake program stands in for Kelvane: it prints the folder it was given in KELVANE_DOSSIER
# (or "-" without one), then its arguments one a line, and exits.
# Usage: lanceur.sh <destdir>
source "$(dirname "$0")/commun.sh"
racine=$1
lanceur=$racine/usr/bin/kelvane
livrees=$racine/usr/share/kelvane

temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
programme=$temporaire/programme-factice
printf '#!/bin/sh\necho "${KELVANE_DOSSIER:--}"\nfor argument; do echo "$argument"; done\n' >"$programme"
chmod +x "$programme"

# Runs the launcher with a clean environment plus the given variables and the arguments in
# $arguments; what the program printed goes to $temporaire/sortie, the error output to
# $temporaire/erreurs, the status to $statut.
arguments=()
lance() {
  statut=0
  env -i PATH="$PATH" KELVANE_PROGRAMME="$programme" "$@" "$lanceur" "${arguments[@]}" \
    >"$temporaire/sortie" 2>"$temporaire/erreurs" || statut=$?
}

# The program ran with <folder> (or "-") and then exactly the given arguments.
verifie_lance() {
  [ "$statut" -eq 0 ] || echec "le lanceur a échoué ($statut) : $(cat "$temporaire/erreurs")"
  local attendu
  attendu=$(printf '%s\n' "$@")
  [ "$(cat "$temporaire/sortie")" = "$attendu" ] \
    || echec "programme lancé avec « $(cat "$temporaire/sortie") » au lieu de « $attendu »"
}

# The launcher adds nothing: every argument, --dossier and the export's file among them, goes to
# the program as it is, which reads them all; the variable too. It creates no folder, and stays
# in the folder the command was typed in, from which the program takes a relative name.
for option in "-style fusion" "--dossier /srv/autre" "--dossier=/srv/autre" "--dossier" \
  "--exporter-scores scores.csv" "--exporter-scores=scores.ods"; do
  read -ra arguments <<<"$option"
  lance HOME="$temporaire/maison"
  verifie_lance - "${arguments[@]}"
done
[ ! -e "$temporaire/maison" ] || echec "le lanceur a créé le dossier personnel"
arguments=(--dossier "/srv/autre classe")
lance KELVANE_DOSSIER=/srv/classe
verifie_lance /srv/classe --dossier "/srv/autre classe"

# Every shipped verb file is listed among the shipped versions, so that a later version can
# replace it where the user left it as it was.
for verbes in anglais.txt allemand.txt; do
  grep -qxF "$(sha256sum <"$livrees/$verbes" | cut -d' ' -f1)  $verbes" "$livrees/versions-livrees.sha256" \
    || echec "$verbes livré absent de versions-livrees.sha256"
done

# The installed program seeds a folder from the shipped files beside it, with no variable to
# name them: its room command, which opens no window, shows it.
salle=$temporaire/salle
# The room's files go to the keeper's group, which the package's installation makes.
getent group kelvane >/dev/null || groupadd --system kelvane \
  || echec "le groupe kelvane du gardien manque et ne peut pas être créé"
env -i PATH="$PATH" "$racine/usr/libexec/kelvane/kelvane" --preparer-classe "$salle" --groupe "$(id -gn)" \
  >"$temporaire/sortie" 2>"$temporaire/erreurs" || echec "préparation : $(cat "$temporaire/erreurs")"
for verbes in anglais.txt allemand.txt; do
  cmp "$livrees/$verbes" "$salle/$verbes" || echec "$verbes non copié depuis $livrees"
done
