#include "core/SystemeFichiers.h"

#include "core/ErreurES.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

template <typename Appel>
auto RepriseSiInterrompu(Appel appel)
{
    decltype(appel()) resultat;
    do
        resultat = appel();
    while (resultat == -1 && errno == EINTR);
    return resultat;
}

} // namespace

int SystemeFichiers::Ouvre(const std::string& chemin, int drapeaux, mode_t mode)
{
    return RepriseSiInterrompu([&] { return ::open(chemin.c_str(), drapeaux | O_CLOEXEC, mode); });
}

ssize_t SystemeFichiers::Lit(int descripteur, void* tampon, std::size_t taille)
{
    return RepriseSiInterrompu([&] { return ::read(descripteur, tampon, taille); });
}

ssize_t SystemeFichiers::Ecrit(int descripteur, const void* octets, std::size_t taille)
{
    return RepriseSiInterrompu([&] { return ::write(descripteur, octets, taille); });
}

off_t SystemeFichiers::Positionne(int descripteur, off_t position)
{
    return ::lseek(descripteur, position, SEEK_SET);
}

int SystemeFichiers::Synchronise(int descripteur)
{
    return RepriseSiInterrompu([&] { return ::fsync(descripteur); });
}

int SystemeFichiers::Ferme(int descripteur)
{
    // close() is not retried: after EINTR the descriptor is already released on Linux.
    return ::close(descripteur);
}

int SystemeFichiers::Renomme(const std::string& ancien, const std::string& nouveau)
{
    return std::rename(ancien.c_str(), nouveau.c_str());
}

int SystemeFichiers::Lie(const std::string& ancien, const std::string& nouveau)
{
    return ::link(ancien.c_str(), nouveau.c_str());
}

int SystemeFichiers::Supprime(const std::string& chemin)
{
    return ::unlink(chemin.c_str());
}

int SystemeFichiers::ChangeMode(int descripteur, mode_t mode)
{
    return RepriseSiInterrompu([&] { return ::fchmod(descripteur, mode); });
}

int SystemeFichiers::Tronque(int descripteur, off_t taille)
{
    return RepriseSiInterrompu([&] { return ::ftruncate(descripteur, taille); });
}

int SystemeFichiers::Verrouille(int descripteur, short type)
{
    struct flock verrou {};
    verrou.l_type = type;
    verrou.l_whence = SEEK_SET; // start 0, length 0: the whole file, whatever its length
    return RepriseSiInterrompu([&] { return ::fcntl(descripteur, F_SETLK, &verrou); });
}

int SystemeFichiers::Etat(const std::string& chemin, struct stat& etat)
{
    return ::stat(chemin.c_str(), &etat);
}

int SystemeFichiers::EtatSansLien(const std::string& chemin, struct stat& etat)
{
    return ::lstat(chemin.c_str(), &etat);
}

int SystemeFichiers::EtatOuvert(int descripteur, struct stat& etat)
{
    return ::fstat(descripteur, &etat);
}

int SystemeFichiers::CreeDossier(const std::string& chemin, mode_t mode)
{
    return ::mkdir(chemin.c_str(), mode);
}

int SystemeFichiers::ChangeGroupe(int descripteur, gid_t groupe)
{
    return RepriseSiInterrompu([&] { return ::fchown(descripteur, static_cast<uid_t>(-1), groupe); });
}

int SystemeFichiers::Accessible(const std::string& chemin, int acces)
{
    return ::faccessat(AT_FDCWD, chemin.c_str(), acces, AT_EACCESS);
}

int SystemeFichiers::ChangeDossier(const std::string& chemin)
{
    return ::chdir(chemin.c_str());
}

int SystemeFichiers::ChangeDossierOuvert(int descripteur)
{
    return ::fchdir(descripteur);
}

int SystemeFichiers::Drapeaux(int descripteur)
{
    return ::fcntl(descripteur, F_GETFL);
}

int SystemeFichiers::ChangeDrapeaux(int descripteur, int drapeaux)
{
    return ::fcntl(descripteur, F_SETFL, drapeaux);
}

std::optional<std::string> SystemeFichiers::CheminReel(const std::string& chemin)
{
    const std::unique_ptr<char, decltype(&std::free)> reel(::realpath(chemin.c_str(), nullptr),
                                                           &std::free);
    if (!reel)
        return std::nullopt;
    return std::string(reel.get());
}

std::optional<std::string> SystemeFichiers::LitLien(const std::string& chemin)
{
    std::array<char, PATH_MAX> cible{};
    const ssize_t longueur = ::readlink(chemin.c_str(), cible.data(), cible.size());
    if (longueur < 0)
        return std::nullopt;
    return std::string(cible.data(), static_cast<std::size_t>(longueur));
}

SystemeFichiers& SystemePosix()
{
    static SystemeFichiers systeme;
    return systeme;
}

namespace {

// True when the name holds something, neither a regular file nor (when links are not followed)
// a link: what could not be opened is refused as what could.
bool AutreQuUnFichier(SystemeFichiers& systeme, const std::string& chemin, bool suitLesLiens)
{
    struct stat nature {};
    const int resultat =
        suitLesLiens ? systeme.Etat(chemin, nature) : systeme.EtatSansLien(chemin, nature);
    return resultat == 0 && !S_ISREG(nature.st_mode) && !S_ISLNK(nature.st_mode);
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
        errno = raison;
        return descripteur;
    }
    struct stat nature {};
    if (systeme.EtatOuvert(descripteur, nature) != 0) {
        const int raison = errno;
        systeme.Ferme(descripteur);
        throw ErreurES(chemin, raison);
    }
    if (!S_ISREG(nature.st_mode)) {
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
    struct stat nature {};
    return systeme.EtatSansLien(chemin, nature) == 0 && S_ISLNK(nature.st_mode);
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
        if (contenu.size() > tailleMax)
            return std::nullopt;
    }
}

std::string DossierDe(const std::string& chemin)
{
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

int PartageAvecLeGroupe(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    struct stat dossier {}, fichier {};
    if (systeme.Etat(DossierDe(chemin), dossier) != 0 || systeme.EtatOuvert(descripteur, fichier) != 0)
        return -1;
    if ((dossier.st_mode & S_IWGRP) == 0)
        return 0;
    return systeme.ChangeMode(descripteur, (fichier.st_mode & 07777) | S_IRGRP | S_IWGRP);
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

bool PeutDonnerLeGroupe(gid_t groupe)
{
    if (::geteuid() == 0 || ::getegid() == groupe)
        return true;
    std::vector<gid_t> groupes(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int nombre = ::getgroups(static_cast<int>(groupes.size()), groupes.data());
    groupes.resize(static_cast<std::size_t>(std::max(nombre, 0)));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}

int CreeCommeLeFichier(SystemeFichiers& systeme, const std::string& chemin, const struct stat& modele)
{
    const int cree = systeme.Ouvre(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (cree < 0)
        return cree;
    mode_t mode = (modele.st_mode & 0666) | S_IRUSR | S_IWUSR;
    struct stat fichier {};
    const bool tous = (modele.st_mode & (S_IWGRP | S_IWOTH)) == (S_IWGRP | S_IWOTH);
    const bool partage = systeme.EtatOuvert(cree, fichier) == 0
        && (fichier.st_gid == modele.st_gid || systeme.ChangeGroupe(cree, modele.st_gid) == 0);
    // The bits that the trust of such a file allows (core/ConfianceFichier.h): the others may
    // write it only when everyone may write the model.
    if (!tous)
        mode &= ~static_cast<mode_t>(S_IWOTH);
    if (!partage && !tous)
        mode &= ~static_cast<mode_t>(S_IWGRP);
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
    fd_ = -1;
    return resultat;
}
