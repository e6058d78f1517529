#include "core/fichiers/RemplacementFichier.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Large enough for a full score file in one write.
constexpr std::size_t TailleTampon = 64 * 1024;

int CreeExclusif(SystemeFichiers& systeme, const std::string& chemin)
{
    return systeme.Ouvre(chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
}

// A new, empty file at `chemin`. Whatever is already at that name is what a crash left there (the
// caller holds the lock that every writer takes) or a planted link: it is removed, never opened.
int CreeTemporaire(SystemeFichiers& systeme, const std::string& chemin)
{
    int descripteur = CreeExclusif(systeme, chemin);
    if (descripteur < 0 && errno == EEXIST && systeme.Supprime(chemin) == 0)
        descripteur = CreeExclusif(systeme, chemin);
    if (descripteur >= 0)
        return descripteur;
    const int raison = errno;
    if (raison == EACCES || raison == EPERM || raison == EROFS)
        throw ErreurDossierRefuse(chemin, raison);
    throw ErreurES(chemin, raison);
}

} // namespace

RemplacementFichier::RemplacementFichier(std::string cible, std::string temporaire,
                                         SystemeFichiers& systeme, std::optional<ModeFichier> mode,
                                         std::optional<GroupeFichier> groupe)
    : cible_(std::move(cible)),
      temporaire_(std::move(temporaire)),
      systeme_(systeme),
      fichier_(systeme, CreeTemporaire(systeme, temporaire_))
{
    EtatFichier nature;
    if (groupe && (systeme_.EtatOuvert(fichier_.fd(), nature) != 0
                   || (nature.groupe != *groupe && systeme_.ChangeGroupe(fichier_.fd(), *groupe) != 0)))
        Echoue(temporaire_, errno);
    // Set explicitly, after the group whose change may clear bits, as the umask would take bits away from the mode given to open().
    if (mode ? systeme_.ChangeMode(fichier_.fd(), *mode) != 0
             : PartageAvecLeGroupe(systeme_, fichier_.fd(), cible_) != 0)
        Echoue(temporaire_, errno);
    tampon_.reserve(TailleTampon);
}

RemplacementFichier::~RemplacementFichier()
{
    AbandonneTemporaire();
}

void RemplacementFichier::AbandonneTemporaire()
{
    if (temporaireRegle_)
        return;
    fichier_.Ferme();
    systeme_.Supprime(temporaire_);
    temporaireRegle_ = true;
}

bool RemplacementFichier::GardeLeGroupe(GroupeFichier groupe)
{
    EtatFichier etat;
    if (systeme_.EtatOuvert(fichier_.fd(), etat) != 0)
        return false;
    return etat.groupe == groupe || systeme_.ChangeGroupe(fichier_.fd(), groupe) == 0;
}

void RemplacementFichier::Ecrit(const unsigned char* octets, std::size_t taille)
{
    if (tampon_.size() + taille > TailleTampon)
        VideTampon();
    tampon_.insert(tampon_.end(), octets, octets + taille);
}

void RemplacementFichier::VideTampon()
{
    if (!EcritTout(systeme_, fichier_.fd(), tampon_.data(), tampon_.size()))
        Echoue(temporaire_, errno);
    tampon_.clear();
}

void RemplacementFichier::Valide()
{
    VideTampon();
    if (systeme_.Synchronise(fichier_.fd()) != 0)
        Echoue(temporaire_, errno);
    if (fichier_.Ferme() != 0)
        Echoue(temporaire_, errno);
    if (systeme_.Renomme(temporaire_, cible_) != 0) {
        const int raison = errno;
        AbandonneTemporaire();
        // In a sticky folder only the owner of a file may replace it.
        if (raison == EACCES || raison == EPERM)
            throw ErreurDossierRefuse(cible_, raison);
        throw ErreurRenommage(cible_, raison);
    }
    temporaireRegle_ = true;

    // Makes the rename itself durable. The new file is already in place, so a failure here is
    // not reported: saying the operation failed would invite the user to repeat it.
    Descripteur dossier(systeme_, systeme_.Ouvre(DossierDe(cible_), O_RDONLY | O_DIRECTORY));
    if (dossier.Ouvert())
        systeme_.Synchronise(dossier.fd());
}

void RemplacementFichier::Echoue(const std::string& chemin, int numeroErreur)
{
    AbandonneTemporaire();
    throw ErreurES(chemin, numeroErreur);
}
