#include "core/ConfianceFichier.h"

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

EcrivainsPermis EcrivainsDuFichier(const struct stat& scores, std::optional<uid_t> moi)
{
    EcrivainsPermis permis;
    permis.comptes = {scores.st_uid, 0};
    if (moi)
        permis.comptes.push_back(*moi);
    // The others' write bit alone lets the group's members out (their group bits are the ones
    // that count for them): everyone may write only when both bits say so.
    if (scores.st_mode & S_IWGRP) {
        permis.groupe = scores.st_gid;
        permis.tous = (scores.st_mode & S_IWOTH) != 0;
    }
    return permis;
}

bool EstMembreDuGroupe(uid_t compte, gid_t groupe)
{
    const long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(static_cast<std::size_t>(taille > 0 ? taille : 16384));
    passwd entree {};
    passwd* trouve = nullptr;
    if (::getpwuid_r(compte, &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
        return false;
    if (entree.pw_gid == groupe)
        return true;
    int nombre = 64;
    std::vector<gid_t> groupes;
    do {
        groupes.resize(static_cast<std::size_t>(nombre));
    } while (::getgrouplist(entree.pw_name, entree.pw_gid, groupes.data(), &nombre) < 0
             && static_cast<std::size_t>(nombre) > groupes.size());
    groupes.resize(static_cast<std::size_t>(std::max(nombre, 0)));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}

Confiance JugeFichier(const struct stat& fichier, const EcrivainsPermis& permis,
                      const Appartenance& membre)
{
    if (!S_ISREG(fichier.st_mode) || fichier.st_nlink != 1)
        return Confiance::PasUnFichierSeul;
    const bool proprietairePermis = permis.tous
        || std::find(permis.comptes.begin(), permis.comptes.end(), fichier.st_uid) != permis.comptes.end()
        || (permis.groupe && membre(fichier.st_uid, *permis.groupe));
    if (!proprietairePermis)
        return Confiance::ProprietaireEtranger;
    const bool groupePermis = permis.tous || permis.groupe == fichier.st_gid;
    if (((fichier.st_mode & S_IWOTH) && !permis.tous) || ((fichier.st_mode & S_IWGRP) && !groupePermis))
        return Confiance::InscriptibleParDautres;
    return Confiance::Fiable;
}
