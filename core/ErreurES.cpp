#include "core/ErreurES.h"

#include <cerrno>
#include <cstring>

ErreurES::ErreurES(const std::string& chemin, int numeroErreur)
    : ErreurES(chemin, RaisonSysteme(numeroErreur))
{
}

ErreurES::ErreurES(const std::string& chemin, const std::string& raison)
    : std::runtime_error("Erreur d'entrée/sortie sur le fichier " + chemin + " : " + raison)
{
}

std::string RaisonSysteme(int numeroErreur)
{
    switch (numeroErreur) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOSPC: return "plus de place sur le disque";
    case EDQUOT: return "quota de disque dépassé";
    case EROFS: return "système de fichiers en lecture seule";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EIO: return "erreur matérielle de lecture ou d'écriture";
    case EBUSY: return "fichier occupé";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case EFBIG: return "fichier trop grand";
    case EINVAL: return "opération invalide sur ce fichier";
    default: return std::string("erreur système ") + std::to_string(numeroErreur) + " ("
                 + std::strerror(numeroErreur) + ")";
    }
}
