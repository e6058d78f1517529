# Debian systems made from Debian's mirror, each in a private folder, with the kernel's
# interfaces the builds and tests use mounted in it, removed on exit. Sourced by the scripts of
# the test legs that run in another release (scripts/debian13.sh, scripts/windows*.sh); they run
# as root. Their systems are kept in /var/cache/kelvane (or KELVANE_CACHE, for a priming timed
# from cold beside the kept one) as tarballs, so that a second run skips debootstrap and the
# downloads. Inside a system, the cache is always at /var/cache/kelvane.

miroir=http://deb.debian.org/debian
cache=${KELVANE_CACHE:-/var/cache/kelvane}
racines=()
montages=()

# Stops the script that sources this one unless it runs as root, saying what for.
exige_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$0 : à lancer en root ($1)." >&2
    exit 1
  fi
}

# Unmounts what was mounted under the root given, innermost first, then removes the root, but
# only once nothing is mounted under it any more: removing it must never reach into the
# machine's /dev or /proc.
demonte_et_efface() {
  local racine=$1 i
  for ((i = ${#montages[@]} - 1; i >= 0; i--)); do
    if [[ ${montages[i]} == "$racine"/* ]]; then
      umount --lazy "${montages[i]}" || true
    fi
  done
  if grep -qF " $racine/" /proc/self/mountinfo; then
    echo "$0 : $racine reste monté, il n'est pas effacé." >&2
  else
    rm -rf --one-file-system "$racine"
  fi
}

nettoie_systemes() {
  local racine
  for racine in "${racines[@]}"; do
    [ ! -d "$racine" ] || demonte_et_efface "$racine"
  done
}

# A new folder for a system named `nom`, in the variable racine, removed on exit. Its root
# directory is open to all (mktemp makes it private): the system's accounts must get through.
nouvelle_racine() {
  racine=$(mktemp -d /var/tmp/kelvane-"$1".XXXXXX)
  chmod 755 "$racine"
  racines+=("$racine")
  trap nettoie_systemes EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# Mounts at `point` under $racine, with mount's other arguments.
monte() {
  local point=$racine/$1
  shift
  mkdir -p "$point"
  mount "$@" "$point"
  montages+=("$point")
}

# What the build and the tests use of the kernel's interfaces: processes, devices, the
# terminals and the shared memory of the virtual display, and sysfs, read-only. The root
# directory is opened again first: a tarball kept from a private one gives its mode back.
monte_interfaces() {
  chmod 755 "$racine"
  monte proc -t proc proc
  monte dev --bind /dev
  monte dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
  monte dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  monte sys -t sysfs -o ro sysfs
}

# Mounts the cache at its place in the system.
monte_cache() {
  mkdir -p "$cache"
  monte var/cache/kelvane --bind "$cache"
}

# The tree, without its builds, copied into the system's /kelvane.
copie_arbre() {
  mkdir "$racine/kelvane"
  tar --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$racine/kelvane" -xf -
}

# Runs a command line in the tree copied into the system, as root with a clean environment.
dans_systeme() {
  chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -euo pipefail -c "cd /kelvane && $1" </dev/null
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

  nouvelle_racine "$nom"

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

  monte_interfaces
  copie_arbre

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
