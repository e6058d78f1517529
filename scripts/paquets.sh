# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by the run and test commands; uses sudo when not run as root.
installe_paquets() {
  local manquants=()
  local paquet
  for paquet in "$@"; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed' \
      || manquants+=("$paquet")
  done
  [ ${#manquants[@]} -eq 0 ] && return 0

  local root=()
  [ "$(id -u)" -eq 0 ] || root=(sudo)
  echo "Installation des paquets manquants : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may have no package lists at all: refresh them when installing fails.
  "${root[@]}" apt-get install -y --no-install-recommends "${manquants[@]}" \
    || { "${root[@]}" apt-get update && "${root[@]}" apt-get install -y --no-install-recommends "${manquants[@]}"; }
}

# The packages the program loads at run time, as the Debian package lists them.
dependances_execution() {
  grep -v -e '^#' -e '^$' "$(dirname "${BASH_SOURCE[0]}")/../packaging/dependances-execution.txt"
}

# What building and running the program need.
mapfile -t PAQUETS_CONSTRUCTION < <(dependances_execution)
PAQUETS_CONSTRUCTION+=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libsodium-dev)

# What the installation and packaging tests need besides: the desktop-entry and AppStream
# validators, dpkg-shlibdeps, through which cpack lists the package's library dependencies,
# lintian, which checks the package as Debian would, a virtual X display with the openbox window
# manager (and xprop, to see it ready) for the tests that need a real window frame, and clang
# with its sanitizer and libFuzzer run-time libraries for the fuzzing step.
PAQUETS_TESTS=(desktop-file-utils appstream dpkg-dev lintian xvfb xauth openbox x11-utils clang
               libclang-rt-14-dev)
