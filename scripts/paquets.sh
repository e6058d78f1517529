# Installs what the Debian dependencies given as arguments still lack. Each argument is one
# dependency as a package's Depends field writes it: a package name, or alternatives with
# versions ("qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5~)"), so that one list serves every
# release. Sourced by the run and test commands; uses sudo when not run as root.
installe_paquets() {
  # apt itself judges what is missing: its simulation needs no root and installs nothing. It
  # fails where the package lists are missing or stale, and the real installation then decides.
  local simulation
  if simulation=$(LC_ALL=C apt-get --simulate satisfy "$@" 2>/dev/null) \
     && ! grep -q '^Inst ' <<<"$simulation"; then
    return 0
  fi

  local liste
  printf -v liste '%s, ' "$@"
  echo "Installation de ce qui manque parmi : ${liste%, }"
  en_root true || return 1 # says once, before apt, when root cannot be had
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may have no package lists at all: refresh them when installing fails.
  en_root apt-get satisfy -y --no-install-recommends "$@" \
    || { en_root apt-get update && en_root apt-get satisfy -y --no-install-recommends "$@"; }
}

# Runs a command as root, through sudo unless already root. A fresh Debian installed with a
# root password has no sudo: the command then says how to go on.
en_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$0 : cette étape demande d'être root, et sudo n'est pas installé : relancez la" \
         "commande en root (su -), ou installez sudo." >&2
    return 1
  fi
}

# The packages the program loads at run time, as the Debian package lists them.
dependances_execution() {
  grep -v -e '^#' -e '^$' "$(dirname "${BASH_SOURCE[0]}")/../packaging/dependances-execution.txt"
}

# What building and running the program need.
mapfile -t PAQUETS_CONSTRUCTION < <(dependances_execution)
PAQUETS_CONSTRUCTION+=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libsodium-dev libxcb1-dev)
# The spreadsheet export's zip container, and the icon's PNG sizes drawn from its SVG.
PAQUETS_CONSTRUCTION+=(libzip-dev librsvg2-bin)

# What cpack needs besides to make the Debian package: file, by which it finds the programs to
# strip, and dpkg-shlibdeps, through which it lists the package's library dependencies.
PAQUETS_PAQUET=(dpkg-dev file)

# What the installation and packaging tests need besides: the desktop-entry and AppStream
# validators, lintian, which checks the package as Debian would, a virtual X display with the
# openbox window manager (and xprop, to see it ready) for the tests that need a real window
# frame, xdotool, which types through the X server as a keyboard does, and clang with its
# sanitizer and libFuzzer run-time libraries (those of the release's clang) for the fuzzing step.
PAQUETS_TESTS=(desktop-file-utils appstream lintian xvfb xauth openbox x11-utils xdotool clang libclang-rt-dev)
# The Orca screen reader, its accessibility bus and a private session bus: a drill driven by the
# keyboard, heard as a blind pupil hears it.
PAQUETS_TESTS+=(orca at-spi2-core dbus-daemon)
# LibreOffice Calc without its windows, which reads the spreadsheet export back.
PAQUETS_TESTS+=(libreoffice-calc-nogui)

# What the Windows leg builds with, in Debian 13: the MinGW-w64 compilers, the build machine's
# Qt of the same version as the source it cross-builds (its moc, rcc and uic serve the cross
# build) and Qt's French translations, MinGW's zlib for libzip, the sources' unpacking, Wine to
# run the tests and the build-time tools, NSIS for the installer, rsvg-convert for the pictures,
# and the virtual display with what screenshots it.
PAQUETS_WINDOWS=(g++-mingw-w64-x86-64-posix cmake ninja-build make pkg-config ccache dpkg-dev
                 xz-utils qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libz-mingw-w64-dev
                 wine wine64 nsis librsvg2-bin xvfb xauth x11-utils x11-apps imagemagick)

# What making libsodium's build scripts from its Debian source needs, installed in that system
# only when the priming builds it.
PAQUETS_WINDOWS_SOURCES=(autoconf automake libtool)

# The mark the priming of the Windows leg (scripts/windows-amorce.sh) leaves once its builds are
# kept, in the cache of scripts/systeme-debian.sh ($cache), named after the packages of its
# system: without it, the leg is skipped at once. (Builds that changed since are found missing
# in that system, and the leg is skipped then.)
temoin_windows() {
  local cle
  cle=$(printf '%s\n' "${PAQUETS_WINDOWS[@]}" | sha256sum | cut -c 1-16)
  echo "$cache/windows-pret-$cle"
}
