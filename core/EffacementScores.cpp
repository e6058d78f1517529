#include "core/EffacementScores.h"

#include "core/ModificationScores.h"
#include "core/RemplacementFichier.h"

#include <algorithm>

IssueEffacement EffaceJoueur(const std::string& nom, SystemeFichiers& systeme,
                             const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique);
    if (!modification.FichierPresent())
        return IssueEffacement::Effectue; // removed meanwhile: nobody's records are left
    std::vector<OctetsScore> gardes;
    std::copy_if(modification.Anciens().begin(), modification.Anciens().end(),
                 std::back_inserter(gardes), [&](const OctetsScore& score) { return NomDe(score) != nom; });
    try {
        modification.Remplace(gardes);
    } catch (const ErreurRenommage&) {
        return IssueEffacement::RenommageEchoue;
    }
    return IssueEffacement::Effectue;
}
