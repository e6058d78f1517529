# The desktop entry and the AppStream data pass their validators and name each other, the
# installed icon and the installed command.
# Usage: bureau.sh <destdir>
source "$(dirname "$0")/commun.sh"
racine=$1
entree=$racine/usr/share/applications/fr.kelvane.Kelvane.desktop
metainfo=$racine/usr/share/metainfo/fr.kelvane.Kelvane.metainfo.xml

# desktop-file-validate exits 0 on warnings: any output at all fails the test.
sortie=$(desktop-file-validate "$entree" 2>&1) || echec "desktop-file-validate : $sortie"
[ -z "$sortie" ] || echec "desktop-file-validate : $sortie"
# AppStream 1.0 asks every desktop application for a homepage, and Kelvane has none: that one
# warning, which the validator lets be lowered for this very case, is lowered. An older validator
# does not know the warning and refuses to lower it; it then validates the file as it is.
appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" \
  || appstreamcli validate --no-net "$metainfo" || echec "appstreamcli validate a refusé $metainfo"

cle() {
  sed -n "s/^$1=//p" "$entree"
}
icone=$(cle Icon)
[ -f "$racine/usr/share/icons/hicolor/scalable/apps/$icone.svg" ] \
  || echec "l'entrée de menu demande l'icône « $icone », qui n'est pas installée"
[ "$(cle Exec)" = kelvane ] || echec "l'entrée de menu lance « $(cle Exec) » au lieu de kelvane"
grep -qx 'Terminal=false' "$entree" || echec "l'entrée de menu ouvre un terminal"
grep -q '<launchable type="desktop-id">fr.kelvane.Kelvane.desktop</launchable>' "$metainfo" \
  || echec "les données AppStream ne désignent pas l'entrée de menu installée"
