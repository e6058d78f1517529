#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// The few system calls the score and password files need, in one place. Each member behaves as
// its POSIX namesake (same result, reason left in errno, interrupted calls retried). Tests derive
// from it to make one step fail and check that nothing stored is lost.
class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;

    virtual int Ouvre(const std::string& chemin, int drapeaux, mode_t mode = 0);
    virtual ssize_t Lit(int descripteur, void* tampon, std::size_t taille);
    virtual ssize_t Ecrit(int descripteur, const void* octets, std::size_t taille);
    virtual int Synchronise(int descripteur);
    virtual int Ferme(int descripteur);
    virtual int Renomme(const std::string& ancien, const std::string& nouveau);
    virtual int Supprime(const std::string& chemin);
    virtual int ChangeMode(int descripteur, mode_t mode);
    virtual int Tronque(int descripteur, off_t taille);
    // A POSIX record lock on the whole file (fcntl F_SETLK), taken or released at once: type is
    // F_RDLCK, F_WRLCK or F_UNLCK; -1 with EAGAIN or EACCES while another process holds it.
    virtual int Verrouille(int descripteur, short type);
};

// Why a name that is a symbolic link is refused, in the error's text.
inline constexpr const char* RaisonLienRefuse =
    "c'est un lien symbolique, que Kelvane ne suit pas ; mettez le fichier lui-même à sa place";

// The real system, used by the program.
SystemeFichiers& SystemePosix();

// Opens an existing file for reading. Only a regular file is taken: a named pipe would block
// the open until a writer came and a device may never end, so anything else throws ErreurES.
// -1 with errno set when the open itself fails, as Ouvre.
int OuvrePourLire(SystemeFichiers& systeme, const std::string& chemin);

// Opens an existing regular file as OuvrePourLire does, with the given access (O_RDONLY or
// O_RDWR), but never through a symbolic link: in a shared folder anyone may plant one, and
// following it would read, or copy into the folder, a file of the person running the program.
// A link throws ErreurES saying so; -1 with errno set when the open itself fails.
int OuvreSansLien(SystemeFichiers& systeme, const std::string& chemin, int acces);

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
