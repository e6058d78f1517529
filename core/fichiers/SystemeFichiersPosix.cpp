/*
 * Carries out the layer's members with POSIX calls and keeps their convention of -1 with errno
 * set, or an empty optional for those that return a name. Calls that a signal may interrupt go
 * through RepriseSiInterrompu, and the three stat variants share EtatDe, which turns the system's
 * structure into an EtatFichier. The class holds no data, so the one object SystemePosix() returns
 * can serve all its callers.
 */
#include "core/fichiers/SystemeFichiers.h"

// The file layer on POSIX systems: each member is its namesake's call.

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Repeats the call while it fails with EINTR; any other result, errno included, reaches the caller
// as it is. The result keeps the call's own type, so an ssize_t is not narrowed.
template <typename Appel>
auto RepriseSiInterrompu(Appel appel)
{
    decltype(appel()) resultat;
    do
        resultat = appel();
    while (resultat == -1 && errno == EINTR);
    return resultat;
}

// Sockets and devices end up as Autre. Lien comes from lstat, since stat describes what the link
// leads to.
EtatFichier::Sorte SorteDe(mode_t mode)
{
    if (S_ISREG(mode))
        return EtatFichier::Sorte::Fichier;
    if (S_ISDIR(mode))
        return EtatFichier::Sorte::Dossier;
    if (S_ISLNK(mode))
        return EtatFichier::Sorte::Lien;
    if (S_ISFIFO(mode))
        return EtatFichier::Sorte::Tube;
    return EtatFichier::Sorte::Autre;
}

// Runs one of the stat calls and tells its result in the layer's terms.
template <typename Appel>
int EtatDe(Appel appel, EtatFichier& etat)
{
    struct stat brut {};
    // On failure `etat` keeps what it held, so callers must test the result before reading it.
    if (appel(brut) != 0)
        return -1;
    etat.sorte = SorteDe(brut.st_mode);
    // The inode fills only 8 of the 16 bytes; the others must be zero for two states of one file
    // to compare equal.
    etat.identite = {};
    etat.identite.volume = static_cast<std::uint64_t>(brut.st_dev);
    const auto inode = static_cast<std::uint64_t>(brut.st_ino);
    std::memcpy(etat.identite.fichier.data(), &inode, sizeof inode);
    etat.taille = static_cast<std::uint64_t>(brut.st_size);
    // Decimal text, the same form as Utilisateur() returns, so the two can be compared as strings.
    etat.proprietaire = std::to_string(brut.st_uid);
    etat.groupe = brut.st_gid;
    // Drops the file type and keeps the permission, set-id and sticky bits.
    etat.mode = brut.st_mode & 07777;
    etat.liens = static_cast<std::uint64_t>(brut.st_nlink);
    return 0;
}

} // namespace

int SystemeFichiers::Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode)
{
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec. The mode counts
    // only when a file is created, and the umask then reduces it.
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
    // Replaces an existing target in one step, but fails with EXDEV across file systems, so a
    // temporary file has to be on the same one as its target.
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

int SystemeFichiers::ChangeMode(int descripteur, ModeFichier mode)
{
    // Unlike the mode given at creation, this one is not reduced by the umask; PartageAvecLeGroupe
    // relies on that.
    return RepriseSiInterrompu([&] { return ::fchmod(descripteur, mode); });
}

int SystemeFichiers::Tronque(int descripteur, off_t taille)
{
    return RepriseSiInterrompu([&] { return ::ftruncate(descripteur, taille); });
}

// Such a lock belongs to the process, not to the descriptor: closing any descriptor the process
// has on the file releases it, and a second lock from the same process does not conflict. F_RDLCK
// needs a descriptor open for reading, F_WRLCK one open for writing.
int SystemeFichiers::Verrouille(int descripteur, short type)
{
    struct flock verrou {};
    verrou.l_type = type;
    verrou.l_whence = SEEK_SET; // start 0, length 0: the whole file, whatever its length
    return RepriseSiInterrompu([&] { return ::fcntl(descripteur, F_SETLK, &verrou); });
}

int SystemeFichiers::Etat(const std::string& chemin, EtatFichier& etat)
{
    return EtatDe([&](struct stat& brut) { return ::stat(chemin.c_str(), &brut); }, etat);
}

int SystemeFichiers::EtatSansLien(const std::string& chemin, EtatFichier& etat)
{
    return EtatDe([&](struct stat& brut) { return ::lstat(chemin.c_str(), &brut); }, etat);
}

int SystemeFichiers::EtatOuvert(int descripteur, EtatFichier& etat)
{
    return EtatDe([&](struct stat& brut) { return ::fstat(descripteur, &brut); }, etat);
}

int SystemeFichiers::CreeDossier(const std::string& chemin, ModeFichier mode)
{
    return ::mkdir(chemin.c_str(), mode);
}

int SystemeFichiers::ChangeGroupe(int descripteur, GroupeFichier groupe)
{
    // An owner of -1 tells fchown to leave the owner alone.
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
    // F_SETFL replaces the whole set of changeable flags, so to add one, start from what
    // Drapeaux() returns.
    return ::fcntl(descripteur, F_SETFL, drapeaux);
}

std::optional<std::string> SystemeFichiers::CheminReel(const std::string& chemin)
{
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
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
    // readlink writes no terminating zero; its result is the only mark of where the name ends.
    return std::string(cible.data(), static_cast<std::size_t>(longueur));
}

std::optional<std::string> SystemeFichiers::CheminProgramme()
{
    return LitLien("/proc/self/exe");
}

bool PeutDonnerLeGroupe(GroupeFichier groupe)
{
    // The effective group is tested apart because POSIX lets getgroups leave it out of its list.
    if (::geteuid() == 0 || ::getegid() == groupe)
        return true;
    std::vector<gid_t> groupes(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int nombre = ::getgroups(static_cast<int>(groupes.size()), groupes.data());
    // If the second call fails, -1 becomes an empty list and the answer is false.
    groupes.resize(static_cast<std::size_t>(std::max(nombre, 0)));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}

std::string NomDuGroupe(GroupeFichier groupe)
{
    const group* trouve = ::getgrgid(groupe);
    // The entry lies in storage that a later group lookup may overwrite, so the name is copied
    // into the returned string at once.
    return trouve ? trouve->gr_name : std::to_string(groupe);
}

std::string SystemeFichiers::Utilisateur()
{
    return std::to_string(::geteuid());
}

SystemeFichiers& SystemePosix()
{
    static SystemeFichiers systeme;
    return systeme;
}

