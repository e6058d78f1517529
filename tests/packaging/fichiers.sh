# Every installed file is where a Linux desktop looks for it, with the right mode and content.
# Usage: fichiers.sh <destdir> <source dir>
source "$(dirname "$0")/commun.sh"
racine=$1 source=$2

verifie_liste_fichiers "$racine"
surcharges=$racine/usr/share/lintian/overrides/kelvane
if surcharge_appstream_attendue; then
  grep -q '^kelvane: appstream-metadata-validation-failed' "$surcharges" \
    || echec "les surcharges de lintian n'ont pas celle d'AppStream, que la version de Debian demande"
else
  ! grep -q 'appstream-metadata-validation-failed' "$surcharges" \
    || echec "les surcharges de lintian ont celle d'AppStream, que le lintian de cette version refuse"
fi

for verbes in anglais.txt allemand.txt; do
  cmp "$source/data/$verbes" "$racine/usr/share/kelvane/$verbes" \
    || echec "$verbes installé n'est pas le fichier livré"
done
cmp "$source/assets/kelvane.svg" "$racine/usr/share/icons/hicolor/scalable/apps/fr.kelvane.Kelvane.svg" \
  || echec "l'icône installée n'est pas assets/kelvane.svg"
# Each bitmap icon of the list is a PNG of the size its folder names (width and height in its
# header).
for taille in $(sed -n 's|^644 usr/share/icons/hicolor/\([0-9]*\)x\1/apps/.*\.png$|\1|p' \
                  "$ici/fichiers-installes.txt"); do
  icone=$racine/usr/share/icons/hicolor/${taille}x$taille/apps/fr.kelvane.Kelvane.png
  [ "$(od -An -tx1 -j1 -N3 "$icone" | tr -d ' \n')" = 504e47 ] || echec "$icone n'est pas une image PNG"
  [ "$(od -An -tx1 -j16 -N8 "$icone" | tr -d ' \n')" = "$(printf '%08x%08x' "$taille" "$taille")" ] \
    || echec "$icone n'a pas la taille ${taille}x$taille"
done
gzip -dc "$racine/usr/share/man/man1/kelvane.1.gz" | cmp - "$source/packaging/kelvane.1" \
  || echec "la page de manuel installée n'est pas packaging/kelvane.1 compressée"

[ "$(head -c 4 "$racine/usr/libexec/kelvane/kelvane")" = $'\x7fELF' ] \
  || echec "le programme installé n'est pas un exécutable ELF"
# The keeper, set-group-ID once installed, runs on the core alone: no Qt to load.
gardien=$racine/usr/libexec/kelvane/kelvane-registre
[ "$(head -c 4 "$gardien")" = $'\x7fELF' ] || echec "le gardien installé n'est pas un exécutable ELF"
! readelf -d "$gardien" | grep -q 'libQt' || echec "le gardien des tableaux est lié à Qt"
verifie_lanceur_configure "$racine" "$source"
