#pragma once

#include "core/SystemeFichiers.h"

#include <QMetaType>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

// Whether the path names the score file's temporary file, whatever the system's separator.
inline bool EstLeTemporaire(const std::string& chemin)
{
    const std::size_t barre = chemin.find_last_of(SeparateursChemin);
    return chemin.substr(barre == std::string::npos ? 0 : barre + 1) == "KELVANE.TMP";
}

// -1 with errno set to `raison`: a system call that failed.
inline int EchecSimule(int raison)
{
    errno = raison;
    return -1;
}

// The real system, except for one step that fails the way a real disk or directory can.
enum class EtapeDefaillante {
    Aucune,
    Creation,        // no file can be created (opening with O_CREAT fails: no right)
    CreationTemporaire, // KELVANE.TMP cannot be created (the disk quota is reached)
    OuvertureLecture,// an existing file cannot be opened for reading
    Lecture,         // reading fails after the first piece
    Ecriture,        // every write fails
    DisquePlein,     // the first write stores half its bytes, then the disk is full
    Synchronisation, // fsync fails
    Fermeture,       // close reports an error
    Renommage,       // the rename fails
    Liaison,         // a second name cannot be given to a file (link fails)
    EntreeDossier,   // the process cannot make a folder its current directory (fchdir fails)
};
Q_DECLARE_METATYPE(EtapeDefaillante)

class SystemeDefaillant : public SystemeFichiers {
public:
    explicit SystemeDefaillant(EtapeDefaillante etape) : etape_(etape) {}

    std::size_t octetsLus = 0;

    int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode) override
    {
        const bool creation = (drapeaux & O_CREAT) != 0;
        if (etape_ == EtapeDefaillante::CreationTemporaire && creation
            && EstLeTemporaire(chemin))
            return EchecSimule(EDQUOT);
        if ((etape_ == EtapeDefaillante::Creation && creation)
            || (etape_ == EtapeDefaillante::OuvertureLecture && !creation
                && (drapeaux & O_DIRECTORY) == 0))
            return EchecSimule(EACCES);
        return SystemeFichiers::Ouvre(chemin, drapeaux, mode);
    }

    ssize_t Lit(int descripteur, void* tampon, std::size_t taille) override
    {
        if (etape_ == EtapeDefaillante::Lecture) {
            if (lectureFaite_)
                return EchecSimule(EIO);
            lectureFaite_ = true;
            taille = std::min<std::size_t>(taille, 40); // one record, then the error
        }
        const ssize_t lus = SystemeFichiers::Lit(descripteur, tampon, taille);
        if (lus > 0)
            octetsLus += static_cast<std::size_t>(lus);
        return lus;
    }

    ssize_t Ecrit(int descripteur, const void* octets, std::size_t taille) override
    {
        if (etape_ == EtapeDefaillante::Ecriture)
            return EchecSimule(EIO);
        if (etape_ == EtapeDefaillante::DisquePlein) {
            if (ecritureFaite_)
                return EchecSimule(ENOSPC);
            ecritureFaite_ = true;
            return SystemeFichiers::Ecrit(descripteur, octets, taille / 2);
        }
        return SystemeFichiers::Ecrit(descripteur, octets, taille);
    }

    int Synchronise(int descripteur) override
    {
        if (etape_ == EtapeDefaillante::Synchronisation)
            return EchecSimule(EIO);
        return SystemeFichiers::Synchronise(descripteur);
    }

    int Ferme(int descripteur) override
    {
        const int resultat = SystemeFichiers::Ferme(descripteur);
        if (etape_ == EtapeDefaillante::Fermeture)
            return EchecSimule(EIO);
        return resultat;
    }

    int Renomme(const std::string& ancien, const std::string& nouveau) override
    {
        if (etape_ == EtapeDefaillante::Renommage)
            return EchecSimule(EXDEV);
        return SystemeFichiers::Renomme(ancien, nouveau);
    }

    int Lie(const std::string& ancien, const std::string& nouveau) override
    {
        if (etape_ == EtapeDefaillante::Liaison)
            return EchecSimule(EXDEV);
        return SystemeFichiers::Lie(ancien, nouveau);
    }

    int ChangeDossierOuvert(int descripteur) override
    {
        if (etape_ == EtapeDefaillante::EntreeDossier)
            return EchecSimule(EACCES);
        return SystemeFichiers::ChangeDossierOuvert(descripteur);
    }

private:
    EtapeDefaillante etape_;
    bool lectureFaite_ = false;
    bool ecritureFaite_ = false;
};

// The real system in a folder that refuses the temporary file (as a class room does for a
// pupil), so that every change is written in place, and where the n-th step that writes to disk
// (a write, a flush, a truncation, a move of the file offset), counted from 1, fails with EIO.
class SystemeSurPlaceDefaillant : public SystemeFichiers {
public:
    explicit SystemeSurPlaceDefaillant(int etapeDefaillante) : defaillante_(etapeDefaillante) {}

    // The steps met so far.
    int etapes = 0;

    int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode) override
    {
        if ((drapeaux & O_CREAT) != 0 && EstLeTemporaire(chemin))
            return EchecSimule(EACCES);
        return SystemeFichiers::Ouvre(chemin, drapeaux, mode);
    }
    ssize_t Ecrit(int descripteur, const void* octets, std::size_t taille) override
    {
        return Etape() ? SystemeFichiers::Ecrit(descripteur, octets, taille) : EchecSimule(EIO);
    }
    int Synchronise(int descripteur) override
    {
        return Etape() ? SystemeFichiers::Synchronise(descripteur) : EchecSimule(EIO);
    }
    int Tronque(int descripteur, off_t taille) override
    {
        return Etape() ? SystemeFichiers::Tronque(descripteur, taille) : EchecSimule(EIO);
    }
    off_t Positionne(int descripteur, off_t position) override
    {
        return Etape() ? SystemeFichiers::Positionne(descripteur, position) : EchecSimule(EIO);
    }

private:
    bool Etape() { return ++etapes != defaillante_; }

    int defaillante_;
};
