# The installed launcher prepares the per-user data directory and starts the program there.
# A fake program stands in for Kelvane: it prints its working directory and exits.
# Usage: lanceur.sh <destdir>
source "$(dirname "$0")/commun.sh"
racine=$1
lanceur=$racine/usr/bin/kelvane
livrees=$racine/usr/share/kelvane

temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
programme=$temporaire/programme-factice
printf '#!/bin/sh\npwd\n' >"$programme"
chmod +x "$programme"

# Runs the launcher with a clean environment plus the given variables; its standard output
# goes to $temporaire/sortie, its error output to $temporaire/erreurs, its status to $statut.
lance() {
  statut=0
  env -i PATH="$PATH" KELVANE_PROGRAMME="$programme" KELVANE_DONNEES_LIVREES="$livrees" "$@" \
    "$lanceur" >"$temporaire/sortie" 2>"$temporaire/erreurs" || statut=$?
}

# The program ran in <dir>, which holds both shipped verb files.
verifie_lance_dans() {
  local donnees=$1
  [ "$statut" -eq 0 ] || echec "le lanceur a échoué ($statut) : $(cat "$temporaire/erreurs")"
  [ "$(cat "$temporaire/sortie")" = "$donnees" ] \
    || echec "le programme a tourné dans « $(cat "$temporaire/sortie") » au lieu de « $donnees »"
}

# First start: the directory (and its missing parents) is created and seeded with copies.
lance DISPLAY=:0 XDG_DATA_HOME="$temporaire/xdg/donnees"
verifie_lance_dans "$temporaire/xdg/donnees/kelvane"
for verbes in anglais.txt allemand.txt; do
  cmp "$livrees/$verbes" "$temporaire/xdg/donnees/kelvane/$verbes" || echec "$verbes mal copié"
done

# A file already there is the learner's: never replaced. A missing one is seeded again.
utilisateur=$temporaire/utilisateur/kelvane
mkdir -p "$utilisateur"
printf 'go*went*gone*aller\r\n' >"$utilisateur/anglais.txt"
printf 'score' >"$utilisateur/KELVANE.SCO"
lance WAYLAND_DISPLAY=wayland-0 XDG_DATA_HOME="$temporaire/utilisateur"
verifie_lance_dans "$utilisateur"
[ "$(cat "$utilisateur/anglais.txt")" = $'go*went*gone*aller\r' ] || echec "anglais.txt remplacé"
[ "$(cat "$utilisateur/KELVANE.SCO")" = score ] || echec "KELVANE.SCO modifié"
cmp "$livrees/allemand.txt" "$utilisateur/allemand.txt" || echec "allemand.txt manquant non recopié"

# Without XDG_DATA_HOME the directory is under ~/.local/share.
lance DISPLAY=:0 HOME="$temporaire/maison"
verifie_lance_dans "$temporaire/maison/.local/share/kelvane"

# No display at all: one French line, status 1, the program is not started and nothing created.
lance XDG_DATA_HOME="$temporaire/sans-affichage"
[ "$statut" -eq 1 ] || echec "sans affichage, le lanceur sort avec $statut au lieu de 1"
[ ! -s "$temporaire/sortie" ] || echec "sans affichage, le programme a été lancé"
[ "$(cat "$temporaire/erreurs")" = "Kelvane : aucun affichage graphique disponible (variable DISPLAY ou WAYLAND_DISPLAY absente)." ] \
  || echec "message sans affichage inattendu : $(cat "$temporaire/erreurs")"
[ ! -e "$temporaire/sans-affichage" ] || echec "sans affichage, le dossier de données a été créé"
