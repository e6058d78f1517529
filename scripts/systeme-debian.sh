# A Debian system made with debootstrap from Debian's mirror, in a private folder, with the
# kernel's interfaces the builds and tests use mounted in it, removed on exit. Sourced by the
# scripts of the test legs that run in another release; they run as root.
# The system with its packages is kept in /var/cache/kelvane (or KELVANE_CACHE, for a priming
# timed from cold beside the kept one) as a tarball named after the release and the packages, so
# that a second run skips debootstrap and the downloads. Inside the system, the cache is always
# at /var/cache/kelvane.

miroir=http://deb.debian.org/debian
cache=${KELVANE_CACHE:-/var/cache/kelvane}
montages=()

# Stops the script that sources this one unless it runs as root, saying what for.
exige_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$0 : à lancer en root ($1)." >&2
    exit 1
  fi
}

# Mounts the cache at its place in the system.
monte_cache() {
  mkdir -p "$cache"
  monte var/cache/kelvane --bind "$cache"
}

# Unmounts what was mounted, innermost first, then removes the system, but only once nothing is
# mounted under it any more: removing it must never reach into the machine's /dev or /proc.
nettoie_systeme() {
  local i
  for ((i = ${#montages[@]} - 1; i >= 0; i--)); do
    umount --lazy "${montages[i]}" || true
  done
  if grep -qF " $racine/" /proc/self/mountinfo; then
    echo "$0 : $racine reste monté, il n'est pas effacé." >&2
  else
    rm -rf --one-file-system "$racine"
  fi
}

monte() {
  local point=$racine/$1
  shift
  mkdir -p "$point"
  mount "$@" "$point"
  montages+=("$point")
}

# Runs a command line in the tree copied into the system, as root with a clean environment.
dans_systeme() {
  chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -euo pipefail -c "cd /kelvane && $1"
}

# The name of the base of a release with the given packages: "nom-clé.tar" in the cache.
base_systeme() {
  local nom=$1 version=$2
  shift 2
  local cle
  cle=$(printf '%s\n' "$version" "$miroir" "$@" | sha256sum | cut -c 1-16)
  echo "$cache/$nom-$cle.tar"
}

# Makes the system of the given release in $racine with the given packages, from its base when
# kept, and copies the tree into /kelvane. Arguments: the base's name (its cache files are
# "nom-*"), the release, then the packages.
prepare_systeme() {
  local nom=$1 version=$2
  shift 2
  local base
  base=$(base_systeme "$nom" "$version" "$@")
  # Debian 12 has known Debian 13's signing keys since this version of its keyring.
  installe_paquets debootstrap 'debian-archive-keyring (>= 2023.3+deb12u2)'

  racine=$(mktemp -d /var/tmp/kelvane-"$nom".XXXXXX)
  # The system's root directory: mktemp makes it private, and the tests' accounts must get through.
  chmod 755 "$racine"
  trap nettoie_systeme EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  echo "=== $nom : système de base ==="
  if [ -f "$base" ]; then
    tar -C "$racine" --numeric-owner -xf "$base"
  else
    debootstrap --variant=minbase "$version" "$racine" "$miroir"
    # The updates and security fixes a machine of that release gets, and the sources, for the
    # libraries built from them.
    local depot
    for depot in deb deb-src; do
      cat <<LISTE
$depot $miroir $version main
$depot $miroir $version-updates main
$depot $miroir-security $version-security main
LISTE
    done >"$racine/etc/apt/sources.list"
    chroot "$racine" apt-get update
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

  echo "=== $nom : paquets ==="
  local liste
  printf -v liste '%q ' "$@"
  dans_systeme "source scripts/paquets.sh && installe_paquets $liste"
  if [ ! -f "$base" ]; then
    dans_systeme 'apt-get clean'
    mkdir -p "$cache"
    # One base at a time: the one for older lists, or one left half written, goes.
    rm -f "$cache/$nom"-*.tar "$cache/$nom"-*.tar.partiel
    # Only the system's own files: not the tree, nor what is mounted.
    tar -C "$racine" --one-file-system --exclude=./kelvane -cf "$base.partiel" .
    mv "$base.partiel" "$base"
  fi
}
