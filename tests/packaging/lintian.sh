# lintian, Debian's package checker, finds no error and no warning in the package built by
# deb.sh, nor any of its hardening tags, which it reports only as information.
# Usage: lintian.sh <deb.sh's work dir>
source "$(dirname "$0")/commun.sh"
paquet=$(paquet_deb "$1")

rapport=$(lintian --display-info --fail-on error,warning "$paquet") \
  || echec "lintian refuse le paquet :"$'\n'"$rapport"
if grep -E '^[EWI]: kelvane: hardening-' <<<"$rapport"; then
  echec "le programme du paquet n'est pas construit avec le durcissement de Debian"
fi
