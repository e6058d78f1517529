#!/usr/bin/env bash
# The Debian 13 leg of the test command: in a minimal Debian 13 ("trixie") system made with
# debootstrap from Debian's mirror, installs what scripts/paquets.sh lists, builds the default
# preset, runs all its tests (lintian's check of the Debian package included), then installs that
# package with apt, as a school would. Exits non-zero on any failure. Runs as root (debootstrap,
# chroot, mounts); runnable alone.
# The system with its packages is kept between runs in /var/cache/kelvane as a tarball named
# after the release and the package lists, so that a second run skips debootstrap and the
# downloads; a changed list makes a new one.
# Usage: scripts/debian13.sh; KELVANE_TACHES sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquets.sh

version=trixie
miroir=http://deb.debian.org/debian
taches=${KELVANE_TACHES:-$(nproc)}
cache=/var/cache/kelvane

if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/debian13.sh : à lancer en root (debootstrap, chroot, montages)." >&2
  exit 1
fi
# Debian 12 has known Debian 13's signing keys since this version of its keyring.
installe_paquets debootstrap 'debian-archive-keyring (>= 2023.3+deb12u2)'

racine=$(mktemp -d /var/tmp/kelvane-debian13.XXXXXX)
# The system's root directory: mktemp makes it private, and the tests' accounts must get through.
chmod 755 "$racine"
montages=()
# Unmounts what was mounted, innermost first, then removes the system, but only once nothing is
# mounted under it any more: removing it must never reach into the machine's /dev or /proc.
nettoie() {
  local i
  for ((i = ${#montages[@]} - 1; i >= 0; i--)); do
    umount --lazy "${montages[i]}" || true
  done
  if grep -qF " $racine/" /proc/self/mountinfo; then
    echo "scripts/debian13.sh : $racine reste monté, il n'est pas effacé." >&2
  else
    rm -rf --one-file-system "$racine"
  fi
}
trap nettoie EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

monte() {
  local point=$racine/$1
  shift
  mkdir -p "$point"
  mount "$@" "$point"
  montages+=("$point")
}

# Runs a command line in the tree copied into the system, as root with a clean environment.
dans_debian13() {
  chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -euo pipefail -c "cd /kelvane && $1"
}

# The base is named after what goes into it.
cle=$(printf '%s\n' "$version" "$miroir" "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_TESTS[@]}" \
  | sha256sum | cut -c 1-16)
base=$cache/debian13-$cle.tar

echo "=== Debian 13 : système de base ==="
if [ -f "$base" ]; then
  tar -C "$racine" --numeric-owner -xf "$base"
else
  debootstrap --variant=minbase "$version" "$racine" "$miroir"
  # The updates and security fixes a Debian 13 machine gets.
  cat >"$racine/etc/apt/sources.list" <<EOF
deb $miroir $version main
deb $miroir $version-updates main
deb $miroir-security $version-security main
EOF
fi

# What the build and the tests use of the kernel's interfaces: processes, devices, the
# terminals and the shared memory of the virtual display, and sysfs, read-only.
monte proc -t proc proc
monte dev --bind /dev
monte dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
monte dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
monte sys -t sysfs -o ro sysfs

mkdir "$racine/kelvane"
tar --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$racine/kelvane" -xf -

echo "=== Debian 13 : paquets ==="
dans_debian13 'source scripts/paquets.sh && installe_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_TESTS[@]}"'
if [ ! -f "$base" ]; then
  dans_debian13 'apt-get clean'
  mkdir -p "$cache"
  # One base at a time: the one for older lists, or one left half written, goes.
  rm -f "$cache"/debian13-*
  # Only the system's own files: not the tree, nor what is mounted.
  tar -C "$racine" --one-file-system --exclude=./kelvane -cf "$base.partiel" .
  mv "$base.partiel" "$base"
fi

echo "=== Debian 13 : préréglage default ==="
dans_debian13 "cmake --preset default && cmake --build --preset default -j $taches \
  && ctest --preset default -j $taches"

echo "=== Debian 13 : installation du paquet ==="
dans_debian13 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  ./build/default/tests/packaging/deb/kelvane_*.deb && kelvane --help >/dev/null'
