# cpack builds a Debian package that installs the same files under /usr, owned by root, with
# the libraries and the Qt run-time parts the program needs as dependencies.
# Usage: deb.sh <cpack> <build dir> <work dir> <source dir>
source "$(dirname "$0")/commun.sh"
cpack=$1 construction=$2 travail=$3 source=$4

rm -rf "$travail"
"$cpack" --config "$construction/CPackConfig.cmake" -B "$travail"
paquet=$(paquet_deb "$travail")
[ -f "$paquet" ] || echec "cpack n'a pas produit $paquet"

champ() {
  dpkg-deb -f "$paquet" "$1"
}
[ "$(champ Package)" = kelvane ] || echec "nom de paquet : $(champ Package)"
[ "$(champ Version)" = 1.0 ] || echec "version : $(champ Version)"
[ "$(champ Section)" = education ] || echec "section : $(champ Section)"
[ -n "$(champ Maintainer)" ] || echec "pas de responsable"
# One dependency a line, as the field writes it.
dependances=$(champ Depends | sed 's/, /\n/g')
# A dependency on a library whose name is one of the given ones, at whatever version.
depend_de() {
  grep -qE "^($1)( |$)" <<<"$dependances"
}
# The libraries the program links to. Debian 13 renamed Qt's core library for its 64-bit time.
for bibliotheque in libc6 'libqt6core6|libqt6core6t64' libqt6gui6 libqt6widgets6; do
  depend_de "$bibliotheque" || echec "le paquet ne dépend pas de $bibliotheque : $(champ Depends)"
done
# What the program loads at run time, word for word as the list gives it.
while read -r requis; do
  grep -qxF "$requis" <<<"$dependances" || echec "le paquet ne dépend pas de $requis : $(champ Depends)"
done < <(grep -v -e '^#' -e '^$' "$source/packaging/dependances-execution.txt")
# It holds only the VNC and touch-screen display plugins, none of which the program needs.
! depend_de qt6-qpa-plugins || echec "le paquet dépend de qt6-qpa-plugins"

proprietaires=$(dpkg-deb -c "$paquet" | awk '{ print $2 }' | sort -u)
[ "$proprietaires" = root/root ] || echec "fichiers du paquet non possédés par root : $proprietaires"

# The installation gives the keeper its group and mode, keeping an administrator's own.
dpkg-deb -I "$paquet" postinst | grep -qF 'dpkg-statoverride --update --add root kelvane 2755 "$gardien"' \
  || echec "l'installation ne rend pas le gardien set-group-ID kelvane"
sh -n <(dpkg-deb -I "$paquet" postinst) && sh -n <(dpkg-deb -I "$paquet" postrm) \
  || echec "scripts d'installation invalides"

contenu=$travail/contenu
dpkg-deb -x "$paquet" "$contenu"
verifie_liste_fichiers "$contenu"
[ -z "$(find "$contenu" -type d ! -perm 755)" ] || echec "dossiers du paquet sans le mode 755"
verifie_lanceur_configure "$contenu" "$source"
version_historique=$(gzip -dc "$contenu/usr/share/doc/kelvane/changelog.gz" \
  | dpkg-parsechangelog -l - -S Version)
[ "$version_historique" = "$(champ Version)" ] \
  || echec "l'historique des versions s'arrête à $version_historique, le paquet est en $(champ Version)"
! readelf -S "$contenu/usr/libexec/kelvane/kelvane" | grep -q '\.debug_info' \
  || echec "le programme du paquet garde ses informations de débogage"
