#pragma once

#include "core/fichiers/PosixWindows.h"

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The file layer: every read and write of a file from outside the program (the verb files, the
// score file and its lock, the password file, the CSV export) goes through it.

// Permission bits as POSIX writes them (0640...). Windows has none: there, the read-only
// attribute reads as the write bits cleared.
using ModeFichier = std::uint32_t;
// A POSIX group's number; Windows leaves groups to its access lists.
using GroupeFichier = std::uint32_t;

// What a name holds or an open file is, the same on every system.
struct EtatFichier {
    enum class Sorte { Fichier, Dossier, Lien, Tube, Autre };
    // The file itself, whatever its name: equal for two names of one file. The device and the
    // inode on POSIX; the volume's serial number and the 128-bit file id on Windows.
    struct Identite {
        std::uint64_t volume = 0;
        std::array<std::uint8_t, 16> fichier{};
        // Ordered too, so that tests may keep identities in a set.
        auto operator<=>(const Identite&) const = default;
    };

    Sorte sorte = Sorte::Autre;
    Identite identite;
    std::uint64_t taille = 0;
    // The owner, only to compare with SystemeFichiers::Utilisateur(): the user's number on
    // POSIX, the owner's security identifier (S-1-5-21-...) on Windows.
    std::string proprietaire;
    GroupeFichier groupe = 0;
    ModeFichier mode = 0;
    // How many names the file has (hard links).
    std::uint64_t liens = 1;
};

// The few system calls those files need, in one place. Each member behaves as its POSIX namesake
// (same result, reason left in errno, interrupted calls retried). Tests derive from it to make
// one step fail and check that nothing stored is lost and the error is told.
class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;

    virtual int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode = 0);
    virtual ssize_t Lit(int descripteur, void* tampon, std::size_t taille);
    virtual ssize_t Ecrit(int descripteur, const void* octets, std::size_t taille);
    // Moves the file offset to `position` bytes from the start (lseek SEEK_SET).
    virtual off_t Positionne(int descripteur, off_t position);
    virtual int Synchronise(int descripteur);
    virtual int Ferme(int descripteur);
    virtual int Renomme(const std::string& ancien, const std::string& nouveau);
    // A second name for the file at `ancien` (link, not following a link at `ancien`); never
    // replaces anything: -1 with EEXIST when `nouveau` is taken.
    virtual int Lie(const std::string& ancien, const std::string& nouveau);
    virtual int Supprime(const std::string& chemin);
    virtual int ChangeMode(int descripteur, ModeFichier mode);
    virtual int Tronque(int descripteur, off_t taille);
    // A POSIX record lock on the whole file (fcntl F_SETLK), taken or released at once: type is
    // F_RDLCK, F_WRLCK or F_UNLCK; -1 with EAGAIN or EACCES while another process holds it.
    virtual int Verrouille(int descripteur, short type);
    // What the name holds, through a link (stat), or the link itself (lstat); and what an open
    // file is (fstat).
    virtual int Etat(const std::string& chemin, EtatFichier& etat);
    virtual int EtatSansLien(const std::string& chemin, EtatFichier& etat);
    virtual int EtatOuvert(int descripteur, EtatFichier& etat);
    virtual int CreeDossier(const std::string& chemin, ModeFichier mode);
    // Gives an open file or folder the group `groupe`, its owner unchanged (fchown).
    virtual int ChangeGroupe(int descripteur, GroupeFichier groupe);
    // Whether the person running may use the name as `acces` says (W_OK, X_OK...), judged with
    // the effective user and group as an open would be (faccessat with AT_EACCESS): 0 or -1.
    virtual int Accessible(const std::string& chemin, int acces);
    // Makes the folder named, or the open folder, the process's current directory (chdir,
    // fchdir).
    virtual int ChangeDossier(const std::string& chemin);
    virtual int ChangeDossierOuvert(int descripteur);
    // The status flags of an open file (fcntl F_GETFL), and setting them (F_SETFL).
    virtual int Drapeaux(int descripteur);
    virtual int ChangeDrapeaux(int descripteur, int drapeaux);
    // The name with every link, "." and ".." resolved (realpath); nothing, errno set, when it
    // cannot be.
    virtual std::optional<std::string> CheminReel(const std::string& chemin);
    // Where the symbolic link `chemin` leads (readlink); nothing, errno set, when it is no link
    // or cannot be read.
    virtual std::optional<std::string> LitLien(const std::string& chemin);
    // The running program's file (readlink of /proc/self/exe, GetModuleFileNameW); nothing,
    // errno set, when it cannot be told.
    virtual std::optional<std::string> CheminProgramme();
    // Who runs the program (the effective user), as EtatFichier::proprietaire says an owner.
    virtual std::string Utilisateur();
};

// Why a name that is a symbolic link is refused, in the error's text.
inline constexpr const char* RaisonLienRefuse =
    "c'est un lien symbolique, que Kelvane ne suit pas ; mettez le fichier lui-même à sa place";

// The real system, used by the program (POSIX's or Windows's calls, as built for).
SystemeFichiers& SystemePosix();

// Why a name that holds no regular file is refused, in the error's text.
inline constexpr const char* RaisonPasUnFichier = "ce n'est pas un fichier ordinaire";

// Opens an existing file for reading. Only a regular file is taken: a named pipe would block
// the open until a writer came and a device may never end, so a name that holds anything else
// (a directory, a pipe, a device, a socket) throws ErreurES, whether it could be opened or not.
// -1 with errno set when the open itself fails on a regular file or on nothing, as Ouvre.
int OuvrePourLire(SystemeFichiers& systeme, const std::string& chemin);

// Opens an existing regular file as OuvrePourLire does, with the given access (O_RDONLY or
// O_RDWR), but never through a symbolic link: in a shared folder anyone may plant one, and
// following it would read, or copy into the folder, a file of the person running the program.
// A link throws ErreurES saying so; -1 with errno set when the open itself fails.
int OuvreSansLien(SystemeFichiers& systeme, const std::string& chemin, int acces);

// The same for a file that may not be there yet: its descriptor, or -1 when nothing is at its
// name; any other failure to open it throws ErreurES, since what it holds must not be ignored.
int OuvreSansLienSiPresent(SystemeFichiers& systeme, const std::string& chemin, int acces);

// True when `chemin` itself is a symbolic link (whether or not it leads to a file).
bool EstUnLien(SystemeFichiers& systeme, const std::string& chemin);

// The whole content of an open file, read to its end; nothing when a read fails or the content
// grows beyond `tailleMax` bytes, so that a planted huge file costs no more than that.
std::optional<std::string> LitBorne(SystemeFichiers& systeme, int descripteur, std::size_t tailleMax);

// What separates a path's parts: Windows takes the backslash as well. And whether a file may be
// renamed over while other programs have it open: Windows refuses. And whether files have a
// group and write bits for it and the others that tell who else may write them: on Windows their
// access lists do.
#ifdef _WIN32
inline constexpr const char* SeparateursChemin = "/\\";
inline constexpr bool RenommageSurOuvert = false;
inline constexpr bool DroitsPosix = false;
#else
inline constexpr const char* SeparateursChemin = "/";
inline constexpr bool RenommageSurOuvert = true;
inline constexpr bool DroitsPosix = true;
#endif

#ifdef _WIN32
// The person's roaming application data, %APPDATA% (SHGetKnownFolderPath).
std::optional<std::string> DonneesApplicationsWindows();
#endif

// The folder that holds `chemin` ("." for a bare name).
std::string DossierDe(const std::string& chemin);

// Gives the file just created at `chemin` (open as `descripteur`) group read and write when the
// group of its folder may write there: in a class folder, every pupil of the group must be able
// to write what the first one created, whatever that pupil's umask. Else the mode the umask left
// stays. 0, or -1 with errno set.
int PartageAvecLeGroupe(SystemeFichiers& systeme, int descripteur, const std::string& chemin);

// Creates `chemin` for reading and writing, only if nothing (not even a link) is at its name,
// and shares it with the group as PartageAvecLeGroupe says: the score, lock and journal files.
// Its descriptor, or -1 with errno set (EEXIST when something is already there).
int CreePartage(SystemeFichiers& systeme, const std::string& chemin);

// Whether the person running may give a file of theirs the group: root may, anyone else must be
// in it.
bool PeutDonnerLeGroupe(GroupeFichier groupe);

// The group's name, or its number when the system knows no name for it.
std::string NomDuGroupe(GroupeFichier groupe);

// Creates `chemin` as CreePartage does, but shared as the existing file `modele` is: with its
// group (when the person running may give it) and its read and write bits, so that whoever may
// write `modele` may write it: the lock and journal files beside the score file. Without that
// group, the group gets no write bit, and the others get none unless the group and the others
// may both write `modele`.
int CreeCommeLeFichier(SystemeFichiers& systeme, const std::string& chemin, const EtatFichier& modele);

// Writes all the bytes, however many calls it takes; false with errno set on failure.
bool EcritTout(SystemeFichiers& systeme, int descripteur, const unsigned char* octets,
               std::size_t taille);

// An open file descriptor, closed when it goes out of scope.
class Descripteur {
public:
    Descripteur(SystemeFichiers& systeme, int descripteur) : systeme_(systeme), fd_(descripteur) {}
    ~Descripteur() { Ferme(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    Descripteur(Descripteur&& autre) noexcept : systeme_(autre.systeme_), fd_(autre.fd_)
    {
        autre.fd_ = -1;
    }

    int fd() const { return fd_; }
    bool Ouvert() const { return fd_ >= 0; }
    // Closes now; the result of close(), 0 when already closed.
    int Ferme();

private:
    SystemeFichiers& systeme_;
    int fd_;
};
