# The installed launcher prepares the per-user data directory, or the class folder it is
# given, and starts the program there.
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

# Runs the launcher with a clean environment plus the given variables, and with the launcher
# arguments in $arguments, as the user in $utilisateur_de_test (the caller when empty); its
# standard output goes to $temporaire/sortie, its error output to $temporaire/erreurs, its
# status to $statut.
arguments=()
utilisateur_de_test=()
lance() {
  statut=0
  "${utilisateur_de_test[@]}" env -i PATH="$PATH" KELVANE_PROGRAMME="$programme" \
    KELVANE_DONNEES_LIVREES="$livrees" "$@" "$lanceur" "${arguments[@]}" \
    >"$temporaire/sortie" 2>"$temporaire/erreurs" || statut=$?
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

# A class folder, by option or by variable (the option wins): the program runs there, missing
# verb files are seeded and the files already there are kept. The folder is never created.
classe=$temporaire/serveur/classe
mkdir -p "$classe"
printf 'score' >"$classe/KELVANE.SCO"
lance DISPLAY=:0 XDG_DATA_HOME="$temporaire/xdg-classe" KELVANE_DOSSIER="$classe"
verifie_lance_dans "$classe"
cmp "$livrees/anglais.txt" "$classe/anglais.txt" || echec "anglais.txt non copié dans le dossier de classe"
[ "$(cat "$classe/KELVANE.SCO")" = score ] || echec "KELVANE.SCO du dossier de classe modifié"
[ ! -e "$temporaire/xdg-classe" ] || echec "le dossier personnel a été créé malgré KELVANE_DOSSIER"
autre=$temporaire/autre-classe
mkdir -p "$autre"
for option in "--dossier $autre" "--dossier=$autre"; do
  read -ra arguments <<<"$option"
  lance DISPLAY=:0 KELVANE_DOSSIER="$classe"
  verifie_lance_dans "$autre"
done
arguments=()

# A folder that does not exist, or that cannot be written: one French line, status 1.
verifie_refus() {
  local attendu=$1
  [ "$statut" -eq 1 ] || echec "le lanceur sort avec $statut au lieu de 1"
  [ ! -s "$temporaire/sortie" ] || echec "le programme a été lancé malgré : $attendu"
  [ "$(cat "$temporaire/erreurs")" = "$attendu" ] || echec "message inattendu : $(cat "$temporaire/erreurs")"
}
lance DISPLAY=:0 KELVANE_DOSSIER="$temporaire/absent"
verifie_refus "Kelvane : le dossier « $temporaire/absent » n'existe pas."
[ ! -e "$temporaire/absent" ] || echec "le dossier absent a été créé"

# Permissions are tried as an ordinary user: root may write anywhere.
if [ "$(id -u)" -eq 0 ]; then
  utilisateur_de_test=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$temporaire"
fi
protege=$temporaire/protege
mkdir -p "$protege"
cp "$livrees/anglais.txt" "$livrees/allemand.txt" "$protege/"
chmod 555 "$protege"
arguments=(--dossier "$protege")
lance DISPLAY=:0
verifie_refus "Kelvane : impossible d'écrire dans le dossier « $protege » (ni le dossier ni son fichier KELVANE.SCO ne sont accessibles en écriture)."

# A read-only folder whose score file is writable is a teacher's set-up: accepted.
chmod 755 "$protege"
printf '' >"$protege/KELVANE.SCO"
chmod 666 "$protege/KELVANE.SCO"
chmod 555 "$protege"
lance DISPLAY=:0
verifie_lance_dans "$protege"
chmod 755 "$protege"
