# The README's installation section names, for each Debian release, the packages that
# scripts/paquets.sh lists for building the program and its package: one alternative of each
# dependency, and nothing else. On the release at hand, the alternative it names is the one that
# satisfies the dependency here (the test command has installed the lists before).
# Usage: readme.sh <source dir>
source "$(dirname "$0")/commun.sh"
source=$1
source "$source/scripts/paquets.sh"
dependances=("${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_PAQUET[@]}")
version_ici=$(. /etc/os-release && echo "${VERSION_ID:-}")

# The packages that the apt install lines of the README's commands for a release name.
paquets_readme() {
  "$source/scripts/installation-readme.sh" "$1" | sed -e ':a' -e '/\\$/ { N; s/\\\n//; ba }' \
    | awk '$1 == "apt" && $2 == "install" {
             for (i = 3; i <= NF; i++) if ($i !~ /^-/ && $i !~ /\//) print $i
           }'
}

# Whether the first argument is one of the others.
parmi() {
  local cherche=$1 nom
  shift
  for nom; do
    [ "$nom" != "$cherche" ] || return 0
  done
  return 1
}

# Whether the package is installed here in a version that meets the alternative's condition,
# "name" or "name (operator version)".
satisfait_ici() {
  local paquet=$1 alternative=$2 etat
  etat=$(dpkg-query -W -f '${db:Status-Status} ${Version}' "$paquet" 2>/dev/null) || return 1
  [[ $etat == "installed "* ]] || return 1
  local condition='\(([^ ]+) ([^ )]+)\)'
  [[ $alternative =~ $condition ]] || return 0
  dpkg --compare-versions "${etat#installed }" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}

for version in 12 13; do
  mapfile -t nommes < <(paquets_readme "$version")
  [ "${#nommes[@]}" -gt 0 ] || echec "le README ne donne aucun paquet à installer pour Debian $version"
  attendus=()
  for dependance in "${dependances[@]}"; do
    choisi=()
    IFS='|' read -ra alternatives <<<"$dependance"
    for alternative in "${alternatives[@]}"; do
      read -r nom _ <<<"$alternative"
      attendus+=("$nom")
      if parmi "$nom" "${nommes[@]}"; then
        choisi+=("$nom")
        if [ "$version" = "$version_ici" ] && ! satisfait_ici "$nom" "$alternative"; then
          echec "pour Debian $version, le README nomme $nom, qui ne satisfait pas ici « $dependance »"
        fi
      fi
    done
    [ "${#choisi[@]}" -eq 1 ] \
      || echec "pour Debian $version, le README doit nommer un seul paquet de « $dependance », pas ${#choisi[@]}"
  done
  for nom in "${nommes[@]}"; do
    parmi "$nom" "${attendus[@]}" \
      || echec "pour Debian $version, le README nomme $nom, que scripts/paquets.sh ne donne pas"
  done
done
