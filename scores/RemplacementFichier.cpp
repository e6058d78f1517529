#include "scores/RemplacementFichier.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Large enough for a full score file in one write.
constexpr std::size_t TailleTampon = 64 * 1024;

std::string DossierDe(const std::string& chemin)
{
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

} // namespace

RemplacementFichier::RemplacementFichier(std::string cible, std::string temporaire,
                                         SystemeFichiers& systeme)
    : cible_(std::move(cible)),
      temporaire_(std::move(temporaire)),
      systeme_(systeme),
      fichier_(systeme, systeme.Ouvre(temporaire_, O_WRONLY | O_CREAT | O_TRUNC, 0666))
{
    if (!fichier_.Ouvert())
        throw ErreurES(temporaire_, errno);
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
