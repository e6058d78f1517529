#include "scores/EnregistrementScores.h"

#include "core/Chemins.h"
#include "scores/LectureScores.h"
#include "scores/RemplacementFichier.h"

#include <utility>

void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme)
{
    std::optional<FichierScores> ancien = OuvreScores(systeme);
    RemplacementFichier fichier(CheminFichier(NomFichierScores),
                                CheminFichier(NomFichierTemporaire), systeme);

    // One pass: the carried record takes the slot of the first record it ranks above, and that
    // record is carried on to the next slot.
    OctetsScore porte = EncodeScore(nouveau);
    std::size_t nbScores = 0;
    if (ancien) {
        OctetsScore lu;
        while (ancien->Suivant(lu)) {
            ++nbScores;
            if (NoteDe(lu) <= NoteDe(porte))
                std::swap(lu, porte);
            fichier.Ecrit(lu.data(), lu.size());
        }
        ancien->Ferme();
    }
    if (nbScores < MaxScores)
        fichier.Ecrit(porte.data(), porte.size());
    fichier.Valide();
}
