// kelvane-registre DOSSIER: the keeper of a class room's score table. Installed set-group-ID to
// the group that owns the room's score, lock, journal and password files, it makes the one
// change asked on its standard input (a save, an erasure after the password, or the password
// alone) and answers on its standard output. It opens the room while it has the group, gives the
// group up for good, and only then reads the request: what the caller sends never meets the
// privilege. It reads no environment variable and no locale, and creates no file.

#include "registre/SalleOuverte.h"

#include "core/fichiers/ErreurES.h"
#include "core/scores/FichierScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/salle/RequeteRegistre.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The longest a change waits for another one before answering Occupe: the caller asks again,
// and between two tries the person may give up.
constexpr std::chrono::milliseconds AttenteMax = 250ms;

// A caller that closed 0, 1 or 2 must not get one of the room's files there: the answer would
// be written into it. The GNU C library does as much for a set-group-ID program; this holds
// whatever library the keeper is built with.
bool OuvreDescripteursStandard()
{
    for (int fd = 0; fd < 3; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDWR) != fd)
            return false;
    return true;
}

// Gives the keeper's group up for good: real, effective and saved group IDs all become the
// caller's, and the process stays one no account may trace or read the memory of.
bool AbandonneGroupe()
{
    const gid_t appelant = ::getgid();
    if (::setresgid(appelant, appelant, appelant) != 0)
        return false;
    gid_t reel = 0, effectif = 0, garde = 0;
    return ::getresgid(&reel, &effectif, &garde) == 0 && reel == appelant && effectif == appelant
        && garde == appelant && ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

// The request, at most TailleMaxRequete bytes; nothing when there is more.
std::optional<std::string> LitEntree()
{
    std::string octets;
    char morceau[512];
    for (;;) {
        const ssize_t lus = ::read(STDIN_FILENO, morceau, sizeof morceau);
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0)
            return std::nullopt;
        if (lus == 0)
            return octets;
        octets.append(morceau, static_cast<std::size_t>(lus));
        if (octets.size() > TailleMaxRequete)
            return std::nullopt;
    }
}

int Repond(const ReponseRegistre& reponse)
{
    const std::string octets = EcritReponse(reponse);
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 2;
        ecrits += static_cast<std::size_t>(n);
    }
    return reponse.statut == StatutRegistre::Fait ? 0 : 1;
}

// True when `saisi` is the password of the room's password file.
bool MotDePasseJuste(const std::string& saisi, SalleOuverte& salle)
{
    std::string premiereLigne;
    ChargeMotDePasse(premiereLigne, salle);
    return MotDePasseAccepte(saisi, premiereLigne);
}

ReponseRegistre Execute(const RequeteRegistre& requete, SalleOuverte& salle)
{
    // Nobody waits on the keeper's side: past AttenteMax it answers Occupe.
    const PolitiqueAttente politique{AttenteMax, AttenteMax, [](std::chrono::seconds) { return false; }};
    const ReponseRegistre refusMotDePasse{StatutRegistre::MotDePasseRefuse,
                                          "le mot de passe n'est pas celui du dossier de la classe"};
    try {
        switch (requete.operation) {
        case OperationRegistre::Enregistre:
            AjouteScore(requete.score, salle, politique);
            break;
        case OperationRegistre::Efface:
            if (!MotDePasseJuste(requete.motDePasse, salle))
                return refusMotDePasse;
            EffaceJoueur(requete.nom, salle, politique);
            break;
        case OperationRegistre::Verifie:
            if (!MotDePasseJuste(requete.motDePasse, salle))
                return refusMotDePasse;
            break;
        }
    } catch (const AttenteAbandonnee&) {
        return {StatutRegistre::Occupe, {}};
    } catch (const std::exception& erreur) {
        return {StatutRegistre::Refuse, TexteErreur(erreur)};
    }
    return {StatutRegistre::Fait, {}};
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing of the caller's environment is read; it is dropped so that no library reads it.
    ::clearenv();
    if (!OuvreDescripteursStandard())
        return 2;
    // A file size limit set by the caller makes a write fail, told, rather than kill the keeper.
    std::signal(SIGXFSZ, SIG_IGN);

    SalleOuverte salle;
    std::string raison = "le gardien du tableau s'utilise ainsi : kelvane-registre DOSSIER";
    const bool ouverte = argc == 2 && salle.OuvreSalle(argv[1], ::getegid(), raison);
    if (!AbandonneGroupe())
        return Repond({StatutRegistre::Refuse, "le gardien du tableau n'a pas pu quitter son groupe"});

    const std::optional<std::string> octets = LitEntree();
    if (!octets)
        return Repond({StatutRegistre::Refuse, "la demande faite au gardien du tableau dépasse "
                                                   + std::to_string(TailleMaxRequete) + " octets ou n'a pu être lue"});
    if (!ouverte)
        return Repond({StatutRegistre::Refuse, raison});
    const std::optional<RequeteRegistre> requete = LitRequete(*octets, raison);
    if (!requete)
        return Repond({StatutRegistre::Refuse, raison});
    return Repond(Execute(*requete, salle));
}
