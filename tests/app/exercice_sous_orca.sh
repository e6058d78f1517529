#!/usr/bin/env bash
# A short drill driven by the keyboard, as a blind pupil drives it, under the Orca screen reader:
# a virtual X display with openbox, a private D-Bus session with its accessibility bus, Orca
# with its debug log, and the program in a working folder of three verbs. Each step waits for
# what Orca speaks (its log's "SPEECH OUTPUT" lines), never on time alone, and fails when the
# sentence does not come. What Orca spoke is printed at the end, step by step.
# Usage: exercice_sous_orca.sh <program>
set -euo pipefail
programme=$(realpath "$1")
lanceur=$(dirname "$(realpath "$0")")/orca_journal_ligne.py

# Orca's launcher refuses to start beside another Orca of the same user anywhere on the
# machine (it asks pgrep): the test runs in a PID namespace of its own, with its own /proc, where
# it sees none, and where whatever it started ends with it. The /proc is mounted by hand: in a
# chroot, whose root is no mount point, unshare cannot make the mounts private itself.
case ${KELVANE_ORCA_ISOLE:-} in
  "")
    isolement=(--pid --fork --mount --propagation unchanged)
    [ "$(id -u)" -eq 0 ] || isolement+=(--user --map-root-user)
    KELVANE_ORCA_ISOLE=espace exec unshare "${isolement[@]}" "$0" "$@"
    ;;
  espace)
    mount --make-private /proc
    mount -t proc proc /proc
    KELVANE_ORCA_ISOLE=oui exec "$0" "$@"
    ;;
esac

travail=$(mktemp -d)
journal=$travail/orca.log
lancees=()
# On failure Orca's whole log is kept in the current directory, to be read.
nettoie() {
  local statut=$? pid
  for pid in "${lancees[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "$statut" -ne 0 ] && [ -f "$journal" ]; then
    cp "$journal" exercice_sous_orca.orca.log
    echo "Journal d'Orca : $PWD/exercice_sous_orca.orca.log" >&2
  fi
  rm -rf "$travail"
}
trap nettoie EXIT

# Bounded waits: the condition is checked again and again until it holds or the time is up.
DELAI=${KELVANE_ORCA_DELAI:-120}
attends() {
  local quoi=$1
  shift
  local fin=$((SECONDS + DELAI))
  until "$@"; do
    if ((SECONDS >= fin)); then
      echo "ÉCHEC : en ${DELAI} s, jamais $quoi." >&2
      [ -f "$journal" ] && { echo "--- Dernières paroles d'Orca :" >&2; paroles | tail -n 25 >&2; }
      exit 1
    fi
    sleep 0.1
  done
}

# What Orca spoke, one utterance a line, in order.
paroles() {
  sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? *{.*$/\1/p; s/^.*SPEECH OUTPUT: '\(.*\)'$/\1/p" "$journal"
}

# ---- The desktop: display, window manager, session bus, screen reader ----

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$travail/affichage" 2>"$travail/xvfb.err" &
lancees+=($!)
attends "d'affichage virtuel" test -s "$travail/affichage"
export DISPLAY=:$(head -n 1 "$travail/affichage")

dbus-daemon --session --nofork --print-address=4 4>"$travail/bus" 2>"$travail/bus.err" &
lancees+=($!)
attends "de bus de session" test -s "$travail/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$travail/bus")
export HOME=$travail/maison XDG_RUNTIME_DIR=$travail/execution GSETTINGS_BACKEND=memory
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

openbox >"$travail/openbox.log" 2>&1 &
lancees+=($!)
attends "de gestionnaire de fenêtres" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'

# No speech server: Orca's log records every utterance before it would be handed to one.
mkdir "$travail/orca"
cat >"$travail/orca/user-settings.conf" <<'FIN'
{"general": {"speechServerFactory": "aucune", "speechFactoryModules": []},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "keybindings": {}, "pronunciations": {}}
FIN
/usr/bin/python3 "$lanceur" "$journal" --user-prefs "$travail/orca" >"$travail/orca.out" 2>&1 &
lancees+=($!)
attends "Orca prêt (sa première parole)" grep -qs "SPEECH OUTPUT" "$journal"

# ---- The drill ----

mkdir "$travail/dossier"
# Theme mode lists them by translation: acheter, aller, courir.
printf 'buy*bought*bought*acheter\r\ngo*went*gone*aller\r\nrun*ran*run*courir\r\n' >"$travail/dossier/anglais.txt"
(cd "$travail/dossier" && KELVANE_DOSSIER="$travail/dossier" QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$programme" >"$travail/kelvane.out" 2>&1) &
lancees+=($!)

compte_rendu=()
vu=0 # utterances already gone through
etape_titre=""

# A step: keys go to the program, then Orca must speak the given utterances, in that order,
# among what it says from then on. An utterance is matched whole; "*" in it stands for any
# text (Orca 43 ends the utterances it makes up with a full stop, Orca 48 does not).
etape() {
  etape_titre=$1
  shift
  local touche
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    touche=$1
    shift
    case $touche in
      texte:*) xdotool type --delay 40 "${touche#texte:}" ;;
      orca+*) commande_orca "${touche#orca+}" ;;
      *) xdotool key "$touche" ;;
    esac
  done
  shift
  local attendue
  for attendue in "$@"; do
    attends "« $attendue » à l'étape « $etape_titre »" dit "$attendue"
  done
}

# An Orca command: its key struck twice while Orca's modifier, Insert, is held. Orca must have
# taken the modifier first, or the key would reach the program as a key of its own.
commande_orca() {
  local avant
  avant=$(grep -c Insert "$journal") || true
  xdotool keydown Insert
  attends "Orca tenant sa touche Insert" sh -c '[ "$(grep -c Insert "$1")" -gt "$2" ]' - "$journal" "$avant"
  xdotool key --delay 40 "$1" "$1" keyup Insert
}

# Whether Orca has said the utterance since the last one matched; moves past it when so.
dit() {
  local attendue=$1 ligne n=0
  while IFS= read -r ligne; do
    n=$((n + 1))
    ((n > vu)) || continue
    # shellcheck disable=SC2053 # the utterance expected is a pattern
    if [[ $ligne == $attendue ]]; then
      vu=$n
      compte_rendu+=("$etape_titre : « $ligne »")
      return 0
    fi
  done < <(paroles)
  return 1
}

etape "démarrage" -- "Choix de la langue*"
# Orca 48 takes the first flag for the focus already and says nothing when Tab gives it.
etape "anglais choisi" Tab Return -- "Thème - Version*"
etape "mode Thème" Return -- "Tirage*"
etape "ordre alphabétique" Return -- "Dans la liste ci-dessous, choisissez un verbe de départ*"
etape "verbe de départ" Down -- "aller*"
etape "premier verbe" Return -- "Infinitif du verbe*" "Traduction : aller."
etape "réponse juste" texte:go Return -- "Réponse juste : go. Traduction : aller."
etape "réponse fausse" texte:goed Return -- "Réponse fausse : went. Votre réponse : goed. Traduction : aller."
etape "dernière réponse" texte:gone Return -- "Suivant*" "Réponse juste : gone. Traduction : aller."
etape "« Suivant »" Return -- "Infinitif du verbe*" "Traduction : courir."
etape "réponse juste" texte:run Return -- "Réponse juste : run. Traduction : courir."
etape "réponse fausse" texte:x Return -- "Réponse fausse : ran. Votre réponse : x. Traduction : courir."
etape "réponse fausse" texte:x Return -- "Suivant*"
etape "« Arrêter »" a -- "*Exercice arrêté : 6 réponses, 3 justes, note 10 sur 20.*"
# With no verb shown: where Orca answers a key too late for Qt, which then hands the key on to
# the program, Enter does nothing.
etape "barre d'état" orca+KP_Enter -- "Nombre de réponses : 6, Bonnes réponses : 3, Note : 10 /20*"
verbes_alphabetiques=$vu
# Alt alone, then the menu's letter: an Alt released while the menu it opened shows may reach
# it late, through Orca, and close it.
etape "barre de menus" alt -- "Fichier*"
etape "menu Options" o -- "Thème*"
etape "tirage au sort" s -- "Nombre de verbes tirés au sort*"
etape "deux verbes" ctrl+a texte:2 Return -- "Infinitif du verbe*" "Traduction : *"
for reponse in 1 2; do
  etape "réponse fausse" texte:x Return -- "*Votre réponse : x.*"
done
etape "réponse fausse" texte:x Return -- "Suivant*"
etape "« Suivant » dans le tirage" Return -- "Infinitif du verbe*" "Traduction : *"
for reponse in 1 2; do
  etape "réponse fausse" texte:x Return -- "*Votre réponse : x.*"
done
etape "réponse fausse" texte:x Return -- "Suivant*"
etape "fin du tirage" Return -- "*Tirage terminé : 6 réponses, 0 juste, note 0 sur 20.*"

# Each verb of the walk was spoken once: the first, and the one after « Suivant ». (The draw
# may ask them again.)
for verbe in aller courir; do
  nombre=$(paroles | head -n "$verbes_alphabetiques" | grep -cx "Traduction : $verbe\.") || true
  if [ "$nombre" -ne 1 ]; then
    echo "ÉCHEC : « Traduction : $verbe. » dit $nombre fois." >&2
    exit 1
  fi
done

printf '%s\n' "Ce qu'Orca a dit, étape par étape :" "${compte_rendu[@]}"
