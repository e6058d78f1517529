/*
 * Derives from the score file's owner, group and mode bits the accounts that may write it, then
 * judges another file against that set. EcrivainsDuFichier builds the set and JugeFichier applies
 * it, asking its membership function, EstMembreDuGroupe by default, about an owner not listed by
 * name. Nothing is kept between calls.
 */
#include "core/fichiers/ConfianceFichier.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/stat.h>
#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

EcrivainsPermis EcrivainsDuFichier(const EtatFichier& scores, std::optional<std::string> moi)
{
    EcrivainsPermis permis;
    // The list is only searched, so a duplicate, such as a score file owned by root, does no harm.
    permis.comptes = {scores.proprietaire, CompteSuperutilisateur};
    if (moi)
        permis.comptes.push_back(*moi);
    // The others' write bit alone lets the group's members out (their group bits are the ones
    // that count for them): everyone may write only when both bits say so.
    if (scores.mode & S_IWGRP) {
        // Mode 0664 allows the group, 0666 the group and everyone, and 0646 neither, because the
        // others' bit is read only in here.
        permis.groupe = scores.groupe;
        permis.tous = (scores.mode & S_IWOTH) != 0;
    }
    return permis;
}

#ifdef _WIN32
bool EstMembreDuGroupe(const std::string&, GroupeFichier)
{
    return false;
}
#else
bool EstMembreDuGroupe(const std::string& compte, GroupeFichier groupe)
{
    uid_t numero = 0;
    try {
        std::size_t fin = 0;
        const unsigned long lu = std::stoul(compte, &fin);
        // The whole text must be digits that fit: with a 32-bit uid_t, 4294967296 would otherwise
        // narrow to 0, root's number.
        if (fin != compte.size() || lu > static_cast<uid_t>(-1))
            return false;
        numero = static_cast<uid_t>(lu);
    } catch (const std::exception&) {
        return false;
    }
    const long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // The strings of `entree` point into this buffer, so it must live until getgrouplist has read
    // pw_name. sysconf gives -1 when it has no limit to state, hence the fallback size.
    std::vector<char> tampon(static_cast<std::size_t>(taille > 0 ? taille : 16384));
    passwd entree {};
    passwd* trouve = nullptr;
    // An unknown account is no error for getpwuid_r: it returns 0 and leaves `trouve` null.
    if (::getpwuid_r(numero, &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
        return false;
    if (entree.pw_gid == groupe)
        return true;
    int nombre = 64;
    std::vector<gid_t> groupes;
    // When the array is too small, glibc puts the needed count in `nombre`: with 100 groups the
    // first pass fails at 64 and the second has room. A failure that asks for no more room ends
    // the loop.
    do {
        groupes.resize(static_cast<std::size_t>(nombre));
    } while (::getgrouplist(entree.pw_name, entree.pw_gid, groupes.data(), &nombre) < 0
             && static_cast<std::size_t>(nombre) > groupes.size());
    // Cuts the array to the entries filled in, as the zeros left in the others would match group
    // 0.
    groupes.resize(static_cast<std::size_t>(std::max(nombre, 0)));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}
#endif

Confiance JugeFichier(const EtatFichier& fichier, const EcrivainsPermis& permis,
                      const Appartenance& membre)
{
    if (fichier.sorte != EtatFichier::Sorte::Fichier || fichier.liens != 1)
        return Confiance::PasUnFichierSeul;
    const bool proprietairePermis = permis.tous
        || std::find(permis.comptes.begin(), permis.comptes.end(), fichier.proprietaire) != permis.comptes.end()
        || (permis.groupe && membre(fichier.proprietaire, *permis.groupe));
    if (!proprietairePermis)
        return Confiance::ProprietaireEtranger;
    // Windows's mode bits say only whether the file is read-only: its access list decides who
    // else may write it.
    if (!DroitsPosix)
        return Confiance::Fiable;
    // An empty permis.groupe equals no group. With group 100 allowed, a 0664 file of group 100
    // passes, and one of group 200 is InscriptibleParDautres.
    const bool groupePermis = permis.tous || permis.groupe == fichier.groupe;
    if (((fichier.mode & S_IWOTH) && !permis.tous) || ((fichier.mode & S_IWGRP) && !groupePermis))
        return Confiance::InscriptibleParDautres;
    return Confiance::Fiable;
}
