#include "scores/EffacementScores.h"

#include "core/Chemins.h"
#include "scores/RemplacementFichier.h"

IssueEffacement EffaceJoueur(FichierScores& scores, const std::string& nom)
{
    RemplacementFichier fichier(CheminFichier(NomFichierScores),
                                CheminFichier(NomFichierTemporaire), scores.Systeme());
    OctetsScore lu;
    while (scores.Suivant(lu))
        if (NomDe(lu) != nom)
            fichier.Ecrit(lu.data(), lu.size());
    scores.Ferme();
    try {
        fichier.Valide();
    } catch (const ErreurRenommage&) {
        return IssueEffacement::RenommageEchoue;
    }
    return IssueEffacement::Effectue;
}
