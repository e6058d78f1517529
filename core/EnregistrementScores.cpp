#include "core/EnregistrementScores.h"

#include "core/ModificationScores.h"

#include <utility>

void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme, const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique);
    std::vector<OctetsScore> scores = modification.Anciens();

    // One pass: the carried record takes the slot of the first record it ranks above, and that
    // record is carried on to the next slot.
    OctetsScore porte = EncodeScore(nouveau);
    for (OctetsScore& score : scores)
        if (NoteDe(score) <= NoteDe(porte))
            std::swap(score, porte);
    if (scores.size() < MaxScores)
        scores.push_back(porte);
    modification.Remplace(scores);
}
