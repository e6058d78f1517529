# Helpers shared by the packaging tests (sourced).
set -euo pipefail

echec() {
  printf 'ÉCHEC : %s\n' "$*" >&2
  exit 1
}

ici=$(dirname "${BASH_SOURCE[0]}")

# The Debian package cpack builds in the directory given.
paquet_deb() {
  printf '%s/kelvane_1.0_%s.deb' "$1" "$(dpkg --print-architecture)"
}

# The regular files under a root, each with its mode, in the form of fichiers-installes.txt.
liste_fichiers() {
  (cd "$1" && find . -type f -printf '%m %P\n' | LC_ALL=C sort)
}

# The files the installation must hold: the list, with lintian's overrides among them.
fichiers_attendus() {
  cat "$ici/fichiers-installes.txt"
}

# Whether lintian's overrides hold the AppStream one: from Debian 13 on, whose lintian knows its
# tag (packaging/CMakeLists.txt), whatever is installed.
surcharge_appstream_attendue() {
  local version
  version=$(. /etc/os-release && echo "${VERSION_ID:-}")
  ! [[ $version =~ ^[0-9]+$ ]] || [ "$version" -ge 13 ]
}

# Exactly the expected files, with the expected modes, and nothing else.
verifie_liste_fichiers() {
  diff -u <(fichiers_attendus | LC_ALL=C sort) <(liste_fichiers "$1") \
    || echec "fichiers installés sous $1 différents de la liste attendue"
}

# The launcher under <root>/usr/bin is packaging/kelvane.sh with the installed path of the
# program filled in.
verifie_lanceur_configure() {
  local racine=$1 source=$2
  sed -e 's|@KELVANE_PROGRAMME@|/usr/libexec/kelvane/kelvane|' "$source/packaging/kelvane.sh" \
    | cmp - "$racine/usr/bin/kelvane" \
    || echec "le lanceur installé ne désigne pas /usr/libexec/kelvane/kelvane"
}
