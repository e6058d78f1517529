/*
 * Builds guarded opening, creating, reading and writing on top of the raw calls of the
 * SystemeFichiers it is handed. The three opening functions form a chain that ends in
 * OuvreOrdinaire, which judges the open descriptor itself; each outer one sorts the errno left by
 * the one inside. Failures leave either as a thrown ErreurES or as a result with errno set, so
 * errno is saved wherever a cleanup or a second look could overwrite it.
 */
#include "core/fichiers/SystemeFichiers.h"

#include "core/fichiers/ErreurES.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// True when the name holds something, neither a regular file nor (when links are not followed)
// a link: what could not be opened is refused as what could.
bool AutreQuUnFichier(SystemeFichiers& systeme, const std::string& chemin, bool suitLesLiens)
{
    EtatFichier nature;
    const int resultat =
        suitLesLiens ? systeme.Etat(chemin, nature) : systeme.EtatSansLien(chemin, nature);
    // A failed look counts as false, so the caller reports the reason of the open instead. A link
    // is left out because OuvreSansLien has its own message for it.
    return resultat == 0 && nature.sorte != EtatFichier::Sorte::Fichier
           && nature.sorte != EtatFichier::Sorte::Lien;
}

// Opens `chemin` and keeps it only when it is a regular file.
int OuvreOrdinaire(SystemeFichiers& systeme, const std::string& chemin, int drapeaux)
{
    // O_NONBLOCK lets a pipe open at once; it changes nothing for a regular file.
    const int descripteur = systeme.Ouvre(chemin, drapeaux | O_NONBLOCK);
    if (descripteur < 0) {
        const int raison = errno;
        if (AutreQuUnFichier(systeme, chemin, (drapeaux & O_NOFOLLOW) == 0))
            throw ErreurES(chemin, RaisonPasUnFichier);
        // The look at the name may have changed errno, which OuvreSansLien compares with ELOOP and
        // OuvreSansLienSiPresent with ENOENT.
        errno = raison;
        return descripteur;
    }
    EtatFichier nature;
    // Asked of the descriptor, not of the name: the name may have come to hold something else
    // since the open.
    if (systeme.EtatOuvert(descripteur, nature) != 0) {
        const int raison = errno;
        systeme.Ferme(descripteur);
        throw ErreurES(chemin, raison);
    }
    if (nature.sorte != EtatFichier::Sorte::Fichier) {
        systeme.Ferme(descripteur);
        throw ErreurES(chemin, RaisonPasUnFichier);
    }
    return descripteur;
}

} // namespace

int OuvrePourLire(SystemeFichiers& systeme, const std::string& chemin)
{
    return OuvreOrdinaire(systeme, chemin, O_RDONLY);
}

int OuvreSansLien(SystemeFichiers& systeme, const std::string& chemin, int acces)
{
    const int descripteur = OuvreOrdinaire(systeme, chemin, acces | O_NOFOLLOW);
    if (descripteur < 0 && errno == ELOOP) {
        // ELOOP also comes from a loop of links among the parent folders, so the name itself is
        // checked before the link is blamed.
        if (EstUnLien(systeme, chemin))
            throw ErreurES(chemin, RaisonLienRefuse);
        errno = ELOOP;
    }
    return descripteur;
}

int OuvreSansLienSiPresent(SystemeFichiers& systeme, const std::string& chemin, int acces)
{
    const int descripteur = OuvreSansLien(systeme, chemin, acces);
    if (descripteur < 0 && errno != ENOENT)
        throw ErreurES(chemin, errno);
    return descripteur;
}

bool EstUnLien(SystemeFichiers& systeme, const std::string& chemin)
{
    EtatFichier nature;
    return systeme.EtatSansLien(chemin, nature) == 0 && nature.sorte == EtatFichier::Sorte::Lien;
}

std::optional<std::string> LitBorne(SystemeFichiers& systeme, int descripteur, std::size_t tailleMax)
{
    std::string contenu;
    std::array<char, 16 * 1024> tampon;
    for (;;) {
        const ssize_t lus = systeme.Lit(descripteur, tampon.data(), tampon.size());
        if (lus < 0)
            return std::nullopt;
        if (lus == 0)
            return contenu;
        contenu.append(tampon.data(), static_cast<std::size_t>(lus));
        // Checked after each append, so exactly `tailleMax` bytes pass and the excess held is at
        // most one buffer. With a limit of 20000, a first read of 16384 passes and a second one
        // makes 32768, which is refused.
        if (contenu.size() > tailleMax)
            return std::nullopt;
    }
}

std::string DossierDe(const std::string& chemin)
{
    const std::size_t barre = chemin.find_last_of(SeparateursChemin);
    if (barre == std::string::npos)
        return ".";
    // The root keeps its separator: "/", or "C:\\" on Windows.
    const bool lecteur = SeparateursChemin[1] != '\0' && barre == 2 && chemin[1] == ':';
    // "a/b" gives "a", while "/b" has its separator at 0 and gives "/" rather than an empty name.
    const bool racine = barre == 0 || lecteur;
    return chemin.substr(0, racine ? barre + 1 : barre);
}

int PartageAvecLeGroupe(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    EtatFichier dossier, fichier;
    if (systeme.Etat(DossierDe(chemin), dossier) != 0 || systeme.EtatOuvert(descripteur, fichier) != 0)
        return -1;
    if ((dossier.mode & S_IWGRP) == 0)
        return 0;
    // Bits are only added: under umask 077 a file created with 0666 starts as 0600 and becomes
    // 0660.
    return systeme.ChangeMode(descripteur, fichier.mode | S_IRGRP | S_IWGRP);
}

int CreePartage(SystemeFichiers& systeme, const std::string& chemin)
{
    const int cree = systeme.Ouvre(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (cree < 0 || PartageAvecLeGroupe(systeme, cree, chemin) == 0)
        return cree;
    const int raison = errno;
    systeme.Ferme(cree);
    errno = raison;
    return -1;
}

int CreeCommeLeFichier(SystemeFichiers& systeme, const std::string& chemin, const EtatFichier& modele)
{
    // Starts closed to everyone but the owner, until the group and the final mode are settled.
    const int cree = systeme.Ouvre(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (cree < 0)
        return cree;
    // A model of 0664 gives 0664 when the group could be given, 0644 when not; 0666 stays 0666
    // either way. The owner can always read and write, even if the model is 0444.
    ModeFichier mode = (modele.mode & 0666) | S_IRUSR | S_IWUSR;
    EtatFichier fichier;
    const bool tous = (modele.mode & (S_IWGRP | S_IWOTH)) == (S_IWGRP | S_IWOTH);
    const bool partage = systeme.EtatOuvert(cree, fichier) == 0
        && (fichier.groupe == modele.groupe || systeme.ChangeGroupe(cree, modele.groupe) == 0);
    // The bits that the trust of such a file allows (core/fichiers/ConfianceFichier.h): the others may
    // write it only when everyone may write the model.
    if (!tous)
        mode &= ~static_cast<ModeFichier>(S_IWOTH);
    if (!partage && !tous)
        mode &= ~static_cast<ModeFichier>(S_IWGRP);
    if (systeme.ChangeMode(cree, mode) == 0)
        return cree;
    const int raison = errno;
    systeme.Ferme(cree);
    errno = raison;
    return -1;
}

bool EcritTout(SystemeFichiers& systeme, int descripteur, const unsigned char* octets,
               std::size_t taille)
{
    while (taille > 0) {
        const ssize_t ecrits = systeme.Ecrit(descripteur, octets, taille);
        if (ecrits < 0)
            return false;
        // Without this, a call that takes no bytes would be repeated forever.
        if (ecrits == 0) {
            errno = ENOSPC;
            return false;
        }
        octets += ecrits;
        taille -= static_cast<std::size_t>(ecrits);
    }
    return true;
}

int Descripteur::Ferme()
{
    if (fd_ < 0)
        return 0;
    const int resultat = systeme_.Ferme(fd_);
    // Cleared even when closing failed, so that the destructor never closes a number that may by
    // then belong to another file.
    fd_ = -1;
    return resultat;
}
