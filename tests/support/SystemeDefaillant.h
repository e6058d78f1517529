#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <QMetaType>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

// Whether the path names the file `nom` of its folder, whatever the system's separator.
inline bool EstLeFichier(const std::string& chemin, const char* nom)
{
    const std::size_t barre = chemin.find_last_of(SeparateursChemin);
    return chemin.substr(barre == std::string::npos ? 0 : barre + 1) == nom;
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
    VerrouOccupe,    // each file's lock is held by another process at its first try, which
                     // fails with EACCES (POSIX allows it besides EAGAIN)
    Verrouillage,    // no lock can be taken: the file system takes none (ENOLCK)
    VerrouRemplace,  // KELVANE.LCK is replaced by a new file just after its lock is first taken
};
Q_DECLARE_METATYPE(EtapeDefaillante)

class SystemeDefaillant : public SystemeFichiers {
public:
    explicit SystemeDefaillant(EtapeDefaillante etape) : etape_(etape) {}

    std::size_t octetsLus = 0;
    // At the last rename: whether the file then named KELVANE.LCK beside its target was one
    // this process held locked for writing; and whether that folder was flushed after it, so
    // that the rename survives a power cut.
    bool verrouNommeTenuAuRenommage = false;
    bool dossierSynchroniseApresRenommage = false;

    int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode) override
    {
        const int descripteur = OuvreSelonEtape(chemin, drapeaux, mode);
        if (descripteur >= 0)
            chemins_[descripteur] = chemin;
        return descripteur;
    }

    int Verrouille(int descripteur, short type) override
    {
        if (etape_ == EtapeDefaillante::Verrouillage)
            return EchecSimule(ENOLCK);
        if (etape_ == EtapeDefaillante::VerrouOccupe && type != F_UNLCK
            && dejaEssayes_.insert(IdentiteOuverte(descripteur)).second)
            return EchecSimule(EACCES);
        const int resultat = SystemeFichiers::Verrouille(descripteur, type);
        if (resultat != 0)
            return resultat;
        if (type == F_WRLCK)
            verrouilles_[descripteur] = IdentiteOuverte(descripteur);
        else
            verrouilles_.erase(descripteur);
        if (etape_ == EtapeDefaillante::VerrouRemplace && !verrouRemplace_
            && EstLeFichier(chemins_[descripteur], "KELVANE.LCK")) {
            verrouRemplace_ = true;
            RemplaceParUnNouveauFichier(chemins_[descripteur]);
        }
        return resultat;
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
        const int resultat = SystemeFichiers::Synchronise(descripteur);
        if (resultat == 0 && dossierRenomme_ && IdentiteOuverte(descripteur) == *dossierRenomme_)
            dossierSynchroniseApresRenommage = true;
        return resultat;
    }

    int Ferme(int descripteur) override
    {
        verrouilles_.erase(descripteur);
        chemins_.erase(descripteur);
        const int resultat = SystemeFichiers::Ferme(descripteur);
        if (etape_ == EtapeDefaillante::Fermeture)
            return EchecSimule(EIO);
        return resultat;
    }

    int Renomme(const std::string& ancien, const std::string& nouveau) override
    {
        if (etape_ == EtapeDefaillante::Renommage)
            return EchecSimule(EXDEV);
        const int resultat = SystemeFichiers::Renomme(ancien, nouveau);
        if (resultat == 0) {
            const std::string dossier = DossierDe(nouveau);
            const Identite verrou = IdentiteNommee(dossier + "/KELVANE.LCK");
            verrouNommeTenuAuRenommage = verrou != Identite{} && std::ranges::any_of(
                verrouilles_, [&](const auto& verrouille) { return verrouille.second == verrou; });
            dossierRenomme_ = IdentiteNommee(dossier);
            dossierSynchroniseApresRenommage = false;
        }
        return resultat;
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
    int OuvreSelonEtape(const std::string& chemin, int drapeaux, ModeFichier mode)
    {
        const bool creation = (drapeaux & O_CREAT) != 0;
        if (etape_ == EtapeDefaillante::CreationTemporaire && creation
            && EstLeFichier(chemin, "KELVANE.TMP"))
            return EchecSimule(EDQUOT);
        if ((etape_ == EtapeDefaillante::Creation && creation)
            || (etape_ == EtapeDefaillante::OuvertureLecture && !creation
                && (drapeaux & O_DIRECTORY) == 0))
            return EchecSimule(EACCES);
        return SystemeFichiers::Ouvre(chemin, drapeaux, mode);
    }

    // What a file is, whatever its names; all zero when unknown.
    using Identite = EtatFichier::Identite;
    Identite IdentiteOuverte(int descripteur)
    {
        EtatFichier etat;
        return SystemeFichiers::EtatOuvert(descripteur, etat) == 0 ? etat.identite : Identite{};
    }
    Identite IdentiteNommee(const std::string& chemin)
    {
        EtatFichier etat;
        return SystemeFichiers::EtatSansLien(chemin, etat) == 0 ? etat.identite : Identite{};
    }

    // Another instance, or a person, putting a new file at `chemin` by a rename, as a save does.
    void RemplaceParUnNouveauFichier(const std::string& chemin)
    {
        const std::string nouveau = chemin + ".nouveau";
        SystemeFichiers::Ferme(SystemeFichiers::Ouvre(nouveau, O_WRONLY | O_CREAT | O_EXCL, 0666));
        SystemeFichiers::Renomme(nouveau, chemin);
    }

    EtapeDefaillante etape_;
    bool lectureFaite_ = false;
    bool ecritureFaite_ = false;
    std::map<int, std::string> chemins_;   // the name each open descriptor was opened by
    std::map<int, Identite> verrouilles_;  // the descriptors this process holds locked for writing
    std::set<Identite> dejaEssayes_;       // the files whose lock was tried (VerrouOccupe)
    bool verrouRemplace_ = false;
    std::optional<Identite> dossierRenomme_; // the folder of the last rename
};

// The real system in a folder that refuses the temporary file (as a class room does for a
// pupil), so that every change is written in place, and where the n-th step that writes to disk
// (a write, a flush, a truncation, a move of the file offset), counted from 1, fails with EIO;
// or each of several such steps.
class SystemeSurPlaceDefaillant : public SystemeFichiers {
public:
    explicit SystemeSurPlaceDefaillant(int etapeDefaillante) : defaillantes_{etapeDefaillante} {}
    explicit SystemeSurPlaceDefaillant(std::initializer_list<int> etapesDefaillantes)
        : defaillantes_(etapesDefaillantes)
    {
    }

    // The steps met so far.
    int etapes = 0;

    int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode) override
    {
        if ((drapeaux & O_CREAT) != 0 && EstLeFichier(chemin, "KELVANE.TMP"))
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
    bool Etape()
    {
        ++etapes;
        return std::find(defaillantes_.begin(), defaillantes_.end(), etapes) == defaillantes_.end();
    }

    std::vector<int> defaillantes_;
};
