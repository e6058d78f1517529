#!/usr/bin/env bash
# The Debian leg of the test command, in minimal systems made with debootstrap from Debian's
# mirror: Debian 13 ("trixie") by default, Debian 12 ("bookworm") when named. First, in a fresh
# minimal system, the README's installation section for that release, word for word, up to the
# package installed by apt; then lintian, installed only then, judges that package, so that the
# package does not depend on which tools the build machine had. Second, in a system with all
# that scripts/paquets.sh lists, the default preset's build and all its tests (lintian's check
# of its own package included), then that package installed with apt, as a school would.
# Exits non-zero on any failure. Runs as root (debootstrap, chroot, mounts); runnable alone.
# The systems are kept between runs in /var/cache/kelvane as tarballs named after the release,
# the mirror and the package lists, with the packages apt downloaded, so that a second run skips
# debootstrap and most downloads; a changed list makes a new one.
# Usage: scripts/debian13.sh [trixie|bookworm]; KELVANE_TACHES sets the parallel jobs of the
# second system (default: every core; the README's commands take every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh
source scripts/systeme-debian.sh

version=${1:-trixie}
case $version in
  trixie) numero=13 ;;
  bookworm) numero=12 ;;
  *) echo "usage : $0 [trixie|bookworm]" >&2; exit 2 ;;
esac
taches=${KELVANE_TACHES:-$(nproc)}
nom=debian$numero

exige_root "debootstrap, chroot, montages"
# Debian 12 has known Debian 13's signing keys since this version of its keyring.
installe_paquets debootstrap 'debian-archive-keyring (>= 2023.3+deb12u2)'

# Each step's title, with the time since the start, for the test command's time budget.
etape() {
  echo "=== Debian $numero : $1 (à ${SECONDS} s) ==="
}

# The packages apt downloads, kept for the next runs. Each system gets links to them and gives
# back those it downloaded: two runs at once never share apt's directory, which apt locks.
paquets_telecharges=$cache/paquets-$nom
mkdir -p "$paquets_telecharges"

# Puts the packages of one folder into another, those already there left alone: as hard links
# where both are on one mount, as copies where they are not (a cache on a partition of its
# own, or mounted in from elsewhere, where linking fails).
copie_paquets() {
  local de=$1 vers=$2
  find "$de" -maxdepth 1 -name '*.deb' -exec cp --link --no-clobber -t "$vers" {} + 2>/dev/null \
    || find "$de" -maxdepth 1 -name '*.deb' -exec cp --no-clobber -t "$vers" {} +
}

garde_paquets() {
  copie_paquets "$racine/var/cache/apt/archives" "$paquets_telecharges"
}

# A new system, from the tarball given, with the tree copied in /kelvane and the kernel's
# interfaces mounted (scripts/systeme-debian.sh). Sets the variable racine.
prepare_depuis() {
  nouvelle_racine "$nom"
  tar -C "$racine" --numeric-owner -xf "$1"
  monte_interfaces
  mkdir -p "$racine/var/cache/apt/archives/partial"
  # apt downloads as its own user of the system.
  chroot "$racine" chown _apt:root /var/cache/apt/archives/partial
  copie_paquets "$paquets_telecharges" "$racine/var/cache/apt/archives"
  copie_arbre
}

# Writes a system into the cache, as a tarball of its own files only: not the tree, not what is
# mounted, not the downloaded packages (kept beside), and not a tarball left half written.
garde_systeme() {
  tar -C "$racine" --one-file-system --exclude=./kelvane --exclude=./var/cache/apt/archives \
    -cf "$1.partiel" .
  mv "$1.partiel" "$1"
}

# The minimal system, named after what goes into it.
cle_minimal=$(printf '%s\n' "$version" "$miroir" | sha256sum | cut -c 1-16)
minimal=$cache/minimal-$nom-$cle_minimal.tar
if [ ! -f "$minimal" ]; then
  etape "système minimal"
  nouvelle_racine "$nom"
  debootstrap --variant=minbase "$version" "$racine" "$miroir"
  # The updates and security fixes a Debian machine gets.
  cat >"$racine/etc/apt/sources.list" <<EOF
deb $miroir $version main
deb $miroir $version-updates main
deb $miroir-security $version-security main
EOF
  rm -f "$racine"/var/cache/apt/archives/*.deb
  # Another minimal system makes every system of this release, or one left half written, old
  # (debian13-*.tar: the single system that earlier versions of this script kept).
  rm -f "$cache/minimal-$nom-"* "$cache/systeme-$nom-"* "$cache/$nom-"*.tar*
  garde_systeme "$minimal"
  demonte_et_efface "$racine"
fi

etape "installation selon le README"
prepare_depuis "$minimal"
# As on a Debian machine in use: current package lists, and someone at the keyboard who answers
# yes to apt's question.
dans_systeme 'apt-get update'
echo 'APT::Get::Assume-Yes "true";' >"$racine/etc/apt/apt.conf.d/90kelvane-oui"
commandes=$(scripts/installation-readme.sh "$numero")
printf '%s\n' "$commandes"
dans_systeme "$commandes"
dans_systeme 'kelvane --version'
etape "lintian sur ce paquet"
dans_systeme 'apt-get install --no-install-recommends lintian && bash tests/packaging/lintian.sh build/paquet'
garde_paquets
demonte_et_efface "$racine"

cle=$(printf '%s\n' "$cle_minimal" "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_PAQUET[@]}" \
  "${PAQUETS_TESTS[@]}" | sha256sum | cut -c 1-16)
complet=$cache/systeme-$nom-$cle.tar
etape "système pour les tests"
if [ -f "$complet" ]; then
  prepare_depuis "$complet"
else
  prepare_depuis "$minimal"
fi
dans_systeme 'source scripts/paquets.sh && installe_paquets "${PAQUETS_CONSTRUCTION[@]}" \
  "${PAQUETS_PAQUET[@]}" "${PAQUETS_TESTS[@]}"'
garde_paquets
if [ ! -f "$complet" ]; then
  # One such system at a time: the one for older lists, or one left half written, goes.
  rm -f "$cache/systeme-$nom-"*
  garde_systeme "$complet"
fi

etape "préréglage default"
dans_systeme "cmake --preset default && cmake --build --preset default -j $taches \
  && ctest --preset default -j $taches"

etape "installation du paquet"
dans_systeme 'apt-get install -y --no-install-recommends \
  ./build/default/tests/packaging/deb/kelvane_*.deb && kelvane --help >/dev/null'
etape "fin"
