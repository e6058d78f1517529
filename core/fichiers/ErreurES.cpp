/*
 * Turns failures into French sentences for the user. RaisonSysteme words an errno value, ErreurES
 * wraps that reason with the file's name, and TexteErreur chooses what to show for an exception of
 * whatever type. Nothing here reads errno itself: callers pass the number, so they must take it
 * before another call changes it.
 */
#include "core/fichiers/ErreurES.h"

#include "core/fichiers/PosixWindows.h"

#include <cerrno>
#include <new>

// Words the number at once and delegates; the number itself is not kept, only its sentence.
ErreurES::ErreurES(const std::string& chemin, int numeroErreur)
    : ErreurES(chemin, RaisonSysteme(numeroErreur))
{
}

// The reason is stored twice, inside the full text and alone in raison_, so that Raison() need not
// cut it out of what(). For the path "/d/f" and ENOENT, the text ends in "/d/f : fichier ou
// dossier introuvable".
ErreurES::ErreurES(const std::string& chemin, const std::string& raison)
    : ErreurExpliquee("Erreur d'entrée/sortie sur le fichier " + chemin + " : " + raison),
      raison_(raison)
{
}

std::string TexteErreur(const std::exception& erreur)
{
    // The test is on the object's real type, so ErreurES and ErreurDossier pass too. Catch by
    // reference before calling: a copy made as std::exception would lose its type and get the last
    // sentence.
    if (dynamic_cast<const ErreurExpliquee*>(&erreur))
        return erreur.what();
    if (dynamic_cast<const std::bad_alloc*>(&erreur))
        return "Mémoire insuffisante : l'opération a été abandonnée et rien n'a été écrit.";
    // The text of what() is dropped here, so the original cause does not reach the caller.
    return "Erreur interne inattendue : l'opération a été abandonnée.";
}

std::string RaisonSysteme(int numeroErreur)
{
    // Every reason the system calls on the program's files can give, local disk or file server.
    switch (numeroErreur) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOSPC: return "plus de place sur le disque";
    // On Windows, PosixWindows.h defines this name, ESTALE, EHOSTDOWN and EREMOTEIO where the C
    // library lacks them, which lets these cases compile there.
    case EDQUOT: return "quota de disque dépassé";
    case EROFS: return "système de fichiers en lecture seule";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EIO: return "erreur matérielle de lecture ou d'écriture";
    case EBUSY: return "fichier occupé";
    case ETXTBSY: return "fichier en cours d'exécution";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case EFBIG:
    case EOVERFLOW: return "fichier trop grand";
    case EINVAL: return "opération invalide sur ce fichier";
    case EPIPE: return "le programme qui lisait la sortie l'a fermée avant la fin";
    case EEXIST: return "un fichier ou un lien de ce nom existe déjà";
    case ELOOP: return "trop de liens symboliques (une boucle de liens)";
    case EXDEV: return "déplacement impossible d'un système de fichiers à un autre";
    case ENOTEMPTY: return "le dossier n'est pas vide";
    case EMLINK: return "trop de liens vers ce fichier";
    case ENXIO:
    case ENODEV: return "périphérique absent";
    case ENOMEM: return "mémoire insuffisante";
    case EAGAIN: return "ressource momentanément indisponible";
    case EINTR: return "opération interrompue";
    case EBADF: return "fichier mal ouvert";
    case ENOLCK: return "le système de fichiers ne prend pas de verrou";
    case EDEADLK: return "verrou impossible sans interblocage";
    case EOPNOTSUPP: return "opération non prise en charge par ce système de fichiers";
    case ESTALE: return "fichier disparu du serveur de fichiers";
    case ETIMEDOUT: return "le serveur de fichiers ne répond pas";
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENOTCONN:
    case ECONNRESET:
    case ECONNREFUSED: return "serveur de fichiers injoignable";
    case EREMOTEIO: return "erreur du serveur de fichiers";
    // A number without a case still gives a usable text: 9999 becomes "erreur système n° 9999".
    default: return "erreur système n° " + std::to_string(numeroErreur);
    }
}
