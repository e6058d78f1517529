# The installed launcher prepares the per-user data directory, or the class folder it is
# given, and starts the program there.
# A fake program stands in for Kelvane: it prints its working directory, then its arguments one
# a line, and exits.
# Usage: lanceur.sh <destdir>
source "$(dirname "$0")/commun.sh"
racine=$1
lanceur=$racine/usr/bin/kelvane
livrees=$racine/usr/share/kelvane

temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
programme=$temporaire/programme-factice
printf '#!/bin/sh\npwd\nfor argument; do echo "$argument"; done\n' >"$programme"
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
  [ "$(head -n 1 "$temporaire/sortie")" = "$donnees" ] \
    || echec "le programme a tourné dans « $(head -n 1 "$temporaire/sortie") » au lieu de « $donnees »"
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

# The display is the program's to check: without one, the launcher still starts it, so that the
# commands that open no window work there.
lance XDG_DATA_HOME="$temporaire/sans-affichage"
verifie_lance_dans "$temporaire/sans-affichage/kelvane"

# The CSV export: a relative file is taken from the folder the command was typed in; the other
# arguments go to the program as they are.
mkdir -p "$temporaire/ici"
arguments=(--exporter-scores scores.csv -style fusion)
cd "$temporaire/ici"
lance DISPLAY=:0 XDG_DATA_HOME="$temporaire/xdg/donnees"
cd - >/dev/null
verifie_lance_dans "$temporaire/xdg/donnees/kelvane"
[ "$(tail -n +2 "$temporaire/sortie")" = "--exporter-scores
$temporaire/ici/scores.csv
-style
fusion" ] || echec "arguments transmis : $(tail -n +2 "$temporaire/sortie")"
arguments=(--exporter-scores /tmp/absolu.csv)
lance DISPLAY=:0 XDG_DATA_HOME="$temporaire/xdg/donnees"
verifie_lance_dans "$temporaire/xdg/donnees/kelvane"
[ "$(tail -n +2 "$temporaire/sortie")" = "--exporter-scores
/tmp/absolu.csv" ] || echec "chemin absolu transmis : $(tail -n +2 "$temporaire/sortie")"
arguments=(--exporter-scores '' --exporter-scores=/tmp/absolu.ods --exporter-scores=scores.ods --exporter-scores=)
cd "$temporaire/ici"
lance DISPLAY=:0 XDG_DATA_HOME="$temporaire/xdg/donnees"
cd - >/dev/null
[ "$(tail -n +2 "$temporaire/sortie")" = "--exporter-scores

--exporter-scores=/tmp/absolu.ods
--exporter-scores=$temporaire/ici/scores.ods
--exporter-scores=" ] || echec "forme « = » transmise : $(tail -n +2 "$temporaire/sortie")"
arguments=()

# Every shipped verb file is listed among the shipped versions, so that a later version can
# replace it where the user left it as it was.
for verbes in anglais.txt allemand.txt; do
  grep -qxF "$(sha256sum <"$livrees/$verbes" | cut -d' ' -f1)  $verbes" "$livrees/versions-livrees.sha256" \
    || echec "$verbes livré absent de versions-livrees.sha256"
done

# An update: a verb file that is exactly an earlier shipped version is replaced by the new one,
# keeping its mode; a file the teacher edited, or protected, is kept as it is.
mise_a_jour=$temporaire/mise-a-jour
mkdir -p "$mise_a_jour/livrees" "$mise_a_jour/kelvane"
cp "$livrees/anglais.txt" "$livrees/allemand.txt" "$livrees/versions-livrees.sha256" "$mise_a_jour/livrees/"
ancienne=$'go*went*gone*aller\r\n'
printf '%s' "$ancienne" >"$mise_a_jour/ancien"
for verbes in anglais.txt allemand.txt; do
  echo "$(sha256sum <"$mise_a_jour/ancien" | cut -d' ' -f1)  $verbes" >>"$mise_a_jour/livrees/versions-livrees.sha256"
done
printf '%s' "$ancienne" >"$mise_a_jour/kelvane/anglais.txt"
chmod 640 "$mise_a_jour/kelvane/anglais.txt"
modifiee=${ancienne}be*was*been*être
printf '%s' "$modifiee" >"$mise_a_jour/kelvane/allemand.txt"
lance KELVANE_DONNEES_LIVREES="$mise_a_jour/livrees" DISPLAY=:0 XDG_DATA_HOME="$mise_a_jour"
verifie_lance_dans "$mise_a_jour/kelvane"
cmp "$livrees/anglais.txt" "$mise_a_jour/kelvane/anglais.txt" || echec "ancienne version livrée non remplacée"
[ "$(stat -c %a "$mise_a_jour/kelvane/anglais.txt")" = 640 ] || echec "le fichier remplacé a perdu son mode"
[ "$(cat "$mise_a_jour/kelvane/allemand.txt")" = "$modifiee" ] \
  || echec "fichier modifié par le professeur remplacé"
[ -z "$(find "$mise_a_jour/kelvane" -name '.*')" ] || echec "fichier temporaire laissé : $(ls -A "$mise_a_jour/kelvane")"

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

# A write-protected earlier version is kept too.
arguments=()
printf '%s' "$ancienne" >"$mise_a_jour/kelvane/allemand.txt"
chmod 444 "$mise_a_jour/kelvane/allemand.txt"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$mise_a_jour"
lance KELVANE_DONNEES_LIVREES="$mise_a_jour/livrees" DISPLAY=:0 XDG_DATA_HOME="$mise_a_jour"
verifie_lance_dans "$mise_a_jour/kelvane"
[ "$(cat "$mise_a_jour/kelvane/allemand.txt")" = "${ancienne%$'\n'}" ] || echec "fichier protégé remplacé"
