#include "core/VerrouScores.h"

#include "core/Chemins.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A save holds the lock for milliseconds: the first retries come quickly, later ones spare the
// file server.
constexpr auto PremierePause = 1ms;
constexpr auto PauseMax = 50ms;

bool DossierRefuse(int raison)
{
    return raison == EACCES || raison == EPERM || raison == EROFS;
}

// Opens the lock file for writing, creating it when missing. A new one is made writable by all
// whatever the umask: every user of a shared folder must be able to lock it.
int OuvreOuCree(SystemeFichiers& systeme, const std::string& chemin)
{
    const int cree = systeme.Ouvre(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (cree >= 0) {
        systeme.ChangeMode(cree, 0666); // a lock file anyone cannot write would lock nobody out
        return cree;
    }
    if (errno != EEXIST)
        return -1;
    return OuvreSansLien(systeme, chemin, O_RDWR);
}

// True when `chemin` still names the file of `descripteur`: someone may have deleted or
// replaced the lock file while this instance waited for its lock.
bool NommeToujours(int descripteur, const std::string& chemin)
{
    struct stat ouvert {}, nomme {};
    return ::fstat(descripteur, &ouvert) == 0 && ::lstat(chemin.c_str(), &nomme) == 0
        && ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

} // namespace

void AttendsVerrou(SystemeFichiers& systeme, int descripteur, const std::string& chemin,
                   const PolitiqueAttente& politique)
{
    const auto debut = Horloge::now();
    auto prochaineQuestion = debut + politique.avantQuestion;
    auto pause = Horloge::duration(PremierePause);
    while (systeme.Verrouille(descripteur, F_WRLCK) != 0) {
        if (errno != EAGAIN && errno != EACCES)
            throw ErreurES(chemin, errno);
        if (politique.continuer && Horloge::now() >= prochaineQuestion) {
            const auto attendu = std::chrono::duration_cast<std::chrono::seconds>(Horloge::now() - debut);
            if (!politique.continuer(attendu))
                throw AttenteAbandonnee(chemin, "le fichier des scores est occupé par un autre "
                                                "programme ; attente abandonnée, rien n'a été écrit");
            prochaineQuestion = Horloge::now() + politique.entreQuestions;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<Horloge::duration>(pause * 2, PauseMax);
    }
}

Descripteur VerrouilleFichierVerrou(SystemeFichiers& systeme, const PolitiqueAttente& politique,
                                    int& raison)
{
    const std::string chemin = CheminFichier(NomFichierVerrou);
    for (;;) {
        Descripteur verrou(systeme, OuvreOuCree(systeme, chemin));
        if (!verrou.Ouvert()) {
            raison = errno;
            if (DossierRefuse(raison))
                return verrou;
            throw ErreurES(chemin, raison);
        }
        AttendsVerrou(systeme, verrou.fd(), chemin, politique);
        if (NommeToujours(verrou.fd(), chemin))
            return verrou;
    }
}
