#!/usr/bin/env bash
# Builds for Windows, in the Debian 13 system of the Windows leg, what the program links: Qt
# (only the modules it uses), and libsodium, each from its Debian source, into
# /opt/kelvane-windows. Each is kept in /var/cache/kelvane as "windows-<nom>-<clé>.tar", the key
# being made of its source as the archive lists it, the function that builds it (its options)
# and the compilers: a changed source or option makes a new one.
# Usage: dependances.sh construit   (builds what is missing)
#        dependances.sh manquantes  (names what is missing, builds nothing)
#        dependances.sh installe    (unpacks the kept builds into /opt/kelvane-windows)
# KELVANE_TACHES sets the parallel jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/../paquets.sh"

prefixe=/opt/kelvane-windows
cache=/var/cache/kelvane
taches=${KELVANE_TACHES:-$(nproc)}
cible=x86_64-w64-mingw32
chaine=$(dirname "$(readlink -f "$0")")/../../cmake/mingw-w64.cmake

# The Qt modules Kelvane uses are Core, Gui, Widgets and Test, with the windows platform plugin
# (and its UI Automation accessibility); everything else qtbase would build goes. Debian's
# source lacks the tablet support's third-party headers: tablet events go too.
construit_qt() {
  ../configure -prefix "$prefixe" -xplatform win32-g++ -qt-host-path /usr -release -shared \
    -nomake tests -nomake examples -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz \
    -qt-freetype -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-printsupport \
    -no-feature-concurrent -no-feature-xml -no-feature-tabletevent \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . --parallel "$taches"
  DESTDIR=$1 cmake --install .
}

# Debian's source has no configure script: autoreconf makes it, as Debian's build does.
construit_sodium() {
  (cd .. && autoreconf --force --install)
  ../configure --host="$cible" --prefix="$prefixe" --enable-shared --disable-static \
    CC="$cible-gcc-posix"
  make -j "$taches"
  make install DESTDIR="$1"
}

# The pieces: name, Debian source package. libzip's source is listed by the archive but cannot
# be downloaded from this machine: the program then writes its zip container with zlib.
pieces=(qt:qt6-base sodium:libsodium)

archive() {
  local nom=$1 source=$2 cle
  cle=$({ apt-get source --print-uris "$source" | grep -F .dsc
          declare -f "construit_$nom"; cat "$chaine"; "$cible-g++-posix" --version
        } | sha256sum | cut -c 1-16)
  echo "$cache/windows-$nom-$cle.tar"
}

construit() {
  local nom=$1 source=$2 fichier=$3
  installe_paquets "${PAQUETS_WINDOWS_SOURCES[@]}"
  local travail
  travail=$(mktemp -d /var/tmp/kelvane-"$nom".XXXXXX)
  echo "=== Windows : $nom, depuis la source Debian $source ==="
  (cd "$travail" && apt-get source --only-source "$source" >/dev/null)
  local arbre
  arbre=$(find "$travail" -mindepth 1 -maxdepth 1 -type d)
  mkdir "$arbre/construction" "$travail/installe"
  TIMEFORMAT="Windows : $nom construit en %R s (%U s utilisateur, %S s système)"
  time (cd "$arbre/construction" && "construit_$nom" "$travail/installe")
  tar -C "$travail/installe" -cf "$fichier.partiel" .
  rm -f "$cache/windows-$nom"-*.tar
  mv "$fichier.partiel" "$fichier"
  rm -rf "$travail"
}

# The sources' lists come with the first update after the system is made.
compgen -G '/var/lib/apt/lists/*_Sources*' >/dev/null || apt-get -qq update >&2

case ${1:-} in
  construit|manquantes|installe) ;;
  *) echo "Usage : $0 construit|manquantes|installe" >&2; exit 2 ;;
esac
for piece in "${pieces[@]}"; do
  nom=${piece%%:*} source=${piece#*:}
  fichier=$(archive "$nom" "$source")
  case $1 in
    construit) [ -f "$fichier" ] || construit "$nom" "$source" "$fichier" ;;
    manquantes) [ -f "$fichier" ] || echo "$nom" ;;
    installe) tar -C / -xf "$fichier" ;;
  esac
done
