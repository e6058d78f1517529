#include "registre/SalleOuverte.h"

#include "core/fichiers/Chemins.h"
#include "core/salle/DossierSansLien.h"
#include "core/fichiers/ErreurES.h"
#include "core/scores/FichierScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/scores/Score.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Guillemets(const std::string& texte)
{
    return "« " + texte + " »";
}

} // namespace

SalleOuverte::~SalleOuverte()
{
    for (const Fichier& fichier : fichiers_)
        if (fichier.fd >= 0)
            ::close(fichier.fd);
    if (dossier_ >= 0)
        ::close(dossier_);
}

bool SalleOuverte::OuvreSalle(const std::string& dossier, gid_t groupe, std::string& raison)
{
    fichiers_ = {{{NomFichierScores, O_RDWR, S_IWOTH},
                  {NomFichierVerrou, O_RDWR, S_IWOTH},
                  {NomFichierJournal, O_RDWR, S_IWOTH},
                  {NomFichierMotDePasse, O_RDONLY, S_IRWXO}}};
    const std::string nonSalle = Guillemets(dossier) + " n'est pas le dossier d'une classe préparé par "
                                                       "kelvane --preparer-classe : ";
    const DossierOuvert ouvert = OuvreDossierSansLien(dossier);
    if (ouvert.fd < 0) {
        raison = ouvert.refus;
        return false;
    }
    dossier_ = ouvert.fd;
    struct stat nature {};
    if (::fstat(dossier_, &nature) != 0) {
        raison = ErreurES(dossier, errno).what();
        return false;
    }
    if ((nature.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        raison = nonSalle + "d'autres que son propriétaire peuvent y ajouter des fichiers.";
        return false;
    }
    for (Fichier& fichier : fichiers_)
        if (!OuvreFichier(fichier, nature, groupe, raison)) {
            raison = nonSalle + raison;
            return false;
        }
    if (::fchdir(dossier_) != 0) {
        raison = ErreurES(dossier, errno).what();
        return false;
    }
    return true;
}

bool SalleOuverte::OuvreFichier(Fichier& fichier, const struct stat& dossier, gid_t groupe, std::string& raison)
{
    // O_NONBLOCK and O_NOCTTY: whatever the name holds, opening it waits for nothing and changes
    // nothing; only a regular file is then kept.
    fichier.fd = ::openat(dossier_, fichier.nom, fichier.acces | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat nature {};
    if (fichier.fd < 0 || ::fstat(fichier.fd, &nature) != 0) {
        raison = errno == ELOOP ? std::string(fichier.nom) + " est un lien symbolique."
                                : std::string(fichier.nom) + " : " + RaisonSysteme(errno) + ".";
        return false;
    }
    if (!S_ISREG(nature.st_mode))
        raison = std::string(fichier.nom) + " n'est pas un fichier ordinaire.";
    else if (nature.st_nlink != 1)
        raison = std::string(fichier.nom) + " a plusieurs noms (liens physiques).";
    else if (nature.st_uid != dossier.st_uid)
        raison = std::string(fichier.nom) + " n'appartient pas au propriétaire du dossier.";
    else if (nature.st_gid != groupe)
        raison = std::string(fichier.nom) + " n'appartient pas au groupe du gardien.";
    else if ((nature.st_mode & fichier.interdit) != 0)
        raison = std::string(fichier.nom) + " est ouvert à tous.";
    else
        return true;
    return false;
}

int SalleOuverte::Ouvre(const std::string& chemin, int drapeaux, ModeFichier)
{
    for (const Fichier& fichier : fichiers_) {
        if (chemin != CheminFichier(fichier.nom))
            continue;
        if ((drapeaux & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
            errno = EEXIST;
            return -1;
        }
        if ((drapeaux & O_ACCMODE) != O_RDONLY && fichier.acces == O_RDONLY) {
            errno = EACCES;
            return -1;
        }
        // The name must still hold the file opened at the start: the teacher may have replaced
        // it since, and the lock of a file no longer named would protect nothing.
        struct stat ouvert {}, nomme {};
        if (::fstat(fichier.fd, &ouvert) != 0 || ::fstatat(dossier_, fichier.nom, &nomme, AT_SYMLINK_NOFOLLOW) != 0
            || ouvert.st_dev != nomme.st_dev || ouvert.st_ino != nomme.st_ino) {
            errno = ESTALE;
            return -1;
        }
        const int copie = ::fcntl(fichier.fd, F_DUPFD_CLOEXEC, 0);
        if (copie >= 0 && ::lseek(copie, 0, SEEK_SET) != 0) {
            ::close(copie);
            return -1;
        }
        return copie;
    }
    errno = (drapeaux & O_CREAT) ? EACCES : ENOENT;
    return -1;
}

namespace {

int Refuse()
{
    errno = EACCES;
    return -1;
}

} // namespace

int SalleOuverte::Renomme(const std::string&, const std::string&) { return Refuse(); }
int SalleOuverte::Lie(const std::string&, const std::string&) { return Refuse(); }
int SalleOuverte::Supprime(const std::string&) { return Refuse(); }
int SalleOuverte::ChangeMode(int, ModeFichier) { return Refuse(); }
int SalleOuverte::ChangeGroupe(int, GroupeFichier) { return Refuse(); }
int SalleOuverte::CreeDossier(const std::string&, ModeFichier) { return Refuse(); }
int SalleOuverte::ChangeDossier(const std::string&) { return Refuse(); }
int SalleOuverte::ChangeDossierOuvert(int) { return Refuse(); }
