#!/usr/bin/env bash
# The Windows leg's work, in its Debian 13 system (scripts/windows.sh): builds the program and
# its tests for Windows, runs the tests under Wine on the windows platform of a virtual X
# display, makes the installer, and installs and uninstalls it silently in a fresh Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
taches=${KELVANE_TACHES:-$(nproc)}
prefixe=/opt/kelvane-windows
construction=build/windows

scripts/windows/dependances.sh installe
# Qt's French texts where the tests' Qt looks for them, as the installed program's qt.conf does.
install -D -m 644 -t "$prefixe/translations" /usr/share/qt6/translations/qtbase_fr.qm
# Wine finds the DLLs where they were built; the build-time hashing tool runs through it too.
gcc_mingw=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="$prefixe/bin;/usr/x86_64-w64-mingw32/lib;$gcc_mingw" WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=' WINEPREFIX=/var/tmp/kelvane-wine
# The session folder a desktop gives (private, 0700): without it every Wine start complains.
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/kelvane-session.XXXXXX)
# The compilations are kept between runs, as the Linux legs keep theirs.
export CCACHE_DIR=/var/cache/kelvane/windows-ccache CCACHE_BASEDIR=$PWD
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
export PKG_CONFIG_LIBDIR=$prefixe/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
wineboot --init

mapfile -t exclus < <(grep -v '^#' scripts/windows/tests-exclus.txt | cut -f 1)
# Each test as its folder under tests/ and its name.
tests=()
for source in tests/*/tst_*.cpp; do
  nom=$(basename "$source" .cpp)
  [[ " ${exclus[*]} " == *" $nom "* ]] || tests+=("$(basename "$(dirname "$source")")/$nom")
done

echo "=== Windows : construction ==="
TIMEFORMAT='Windows : programme et tests construits en %R s'
time {
  cmake -S . -B "$construction" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefixe" -DKELVANE_PREFIXES_WINDOWS="$prefixe" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_CROSSCOMPILING_EMULATOR=wine
  cmake --build "$construction" --parallel "$taches" --target kelvane capture-fenetres \
    "${tests[@]#*/}"
}

echo "=== Windows : tests sous Wine ==="
echecs=()
for test in "${tests[@]}"; do
  dossier=$construction/tests/${test%/*} nom=${test#*/}
  rapport=$PWD/$dossier/$nom.txt
  # QtTest's output to a pipe is lost under Wine: it goes to a file, shown afterwards. The
  # windows platform on a virtual X display: the offscreen one hangs under Wine.
  # A test stuck under Wine fails after ten minutes rather than holding the leg.
  (cd "$dossier" && QT_QPA_PLATFORM=windows timeout 600 xvfb-run -a wine "./$nom.exe" -o "$rapport,txt") \
    || echecs+=("$nom")
  cat "$rapport"
done
[ ${#echecs[@]} -eq 0 ] || { echo "Tests en échec sous Wine : ${echecs[*]}" >&2; exit 1; }

echo "=== Windows : captures des fenêtres sous Wine ==="
captures=$PWD/$construction/captures
rm -rf "$captures" && mkdir -p "$captures/dossier"
cp data/anglais.txt data/allemand.txt "$captures/dossier"
(cd "$captures/dossier" && QT_QPA_PLATFORM=windows xvfb-run -a \
   wine "$PWD/../../bench/captures/capture-fenetres.exe" "$(winepath -w "$captures")")
ls -l "$captures"/*.png

echo "=== Windows : installateur ==="
rm -rf "$construction/installe"
cmake --install "$construction" --prefix "$construction/installe"
makensis -V2 -DSOURCE="$PWD/$construction/installe" -DVERSION=1.0 \
  -DSORTIE="$PWD/$construction/Kelvane-installation.exe" packaging/windows/kelvane.nsi
makensis -V2 -DSOURCE="$PWD/$construction/installe" -DVERSION=1.0 -DPAR_UTILISATEUR \
  -DSORTIE="$PWD/$construction/Kelvane-installation-personnelle.exe" packaging/windows/kelvane.nsi
ls -l "$construction"/Kelvane-installation*.exe

echo "=== Windows : installation silencieuse ==="
export WINEPREFIX=/var/tmp/kelvane-wine-installation
rm -rf "$WINEPREFIX"
wineboot --init
unset WINEPATH
programmes="$WINEPREFIX/drive_c/Program Files/Kelvane"
wine "$construction/Kelvane-installation.exe" /S
wineserver --wait
test -f "$programmes/kelvane.exe"
wine "$programmes/kelvane.exe" --version
wine "$programmes/desinstaller.exe" /S
wineserver --wait
test ! -e "$programmes/kelvane.exe"
personnels="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Kelvane"
wine "$construction/Kelvane-installation-personnelle.exe" /S
wineserver --wait
test -f "$personnels/kelvane.exe"
wine "$personnels/desinstaller.exe" /S
wineserver --wait
test ! -e "$personnels/kelvane.exe"
echo "Installé puis désinstallé sans question, pour la machine et pour une personne."
