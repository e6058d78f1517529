# Installs a build tree under /usr into a fresh DESTDIR, as the Debian package does.
# Usage: installe.sh <cmake> <build dir> <destdir>
set -euo pipefail
cmake=$1 construction=$2 destdir=$3
rm -rf "$destdir"
DESTDIR=$destdir "$cmake" --install "$construction" --prefix /usr
