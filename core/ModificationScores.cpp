#include "core/ModificationScores.h"

#include "core/Chemins.h"
#include "core/RemplacementFichier.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

const unsigned char* OctetsDe(const std::vector<OctetsScore>& scores)
{
    return scores.empty() ? nullptr : scores.front().data();
}

} // namespace

ModificationScores::ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique)
    : systeme_(systeme),
      verrou_(VerrouilleFichierVerrou(systeme, politique, raisonSansVerrou_)),
      scores_(OuvreScoresPourModifier(systeme)) // opened once locked: the file another instance put in place
{
    if (!verrou_.Ouvert()) {
        // No lock file can be used here, so the folder takes no new file and the score file is
        // never renamed: its own lock serializes the changes. Without it, there is nothing to
        // lock, and no score file could be created anyway.
        if (!scores_)
            throw ErreurES(CheminFichier(NomFichierVerrou), raisonSansVerrou_);
        AttendsVerrou(systeme, scores_->fd(), scores_->Chemin(), politique);
    }
    if (scores_)
        scores_->AjouteTout(anciens_);
}

void ModificationScores::Remplace(const std::vector<OctetsScore>& nouveaux)
{
    const std::string cible = CheminFichier(NomFichierScores);
    std::optional<mode_t> mode;
    if (scores_)
        mode = scores_->Mode();
    try {
        RemplacementFichier fichier(cible, CheminFichier(NomFichierTemporaire), systeme_, mode);
        fichier.Ecrit(OctetsDe(nouveaux), nouveaux.size() * TailleScore);
        fichier.Valide();
    } catch (const ErreurDossierRefuse&) {
        if (!scores_)
            throw;
        EcritEnPlace(nouveaux);
    }
}

void ModificationScores::EcritEnPlace(const std::vector<OctetsScore>& nouveaux)
{
    // Only the records from the first one that changes are written.
    const auto difference = std::mismatch(anciens_.begin(), anciens_.end(), nouveaux.begin(), nouveaux.end());
    const auto debut = static_cast<std::size_t>(difference.second - nouveaux.begin());
    const std::string& chemin = scores_->Chemin();
    const int fd = scores_->fd();
    if (::lseek(fd, static_cast<off_t>(debut * TailleScore), SEEK_SET) < 0
        || !EcritTout(systeme_, fd, OctetsDe(nouveaux) + debut * TailleScore,
                      (nouveaux.size() - debut) * TailleScore)
        || systeme_.Tronque(fd, static_cast<off_t>(nouveaux.size() * TailleScore)) != 0
        || systeme_.Synchronise(fd) != 0)
        throw ErreurES(chemin, errno);
}
