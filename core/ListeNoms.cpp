#include "core/ListeNoms.h"

#include <unordered_set>

void AjouteNomsDistincts(FichierScores& scores, std::vector<std::string>& noms)
{
    std::unordered_set<std::string> vus(noms.begin(), noms.end());
    OctetsScore lu;
    while (scores.Suivant(lu)) {
        std::string nom = NomDe(lu);
        if (vus.insert(nom).second)
            noms.push_back(std::move(nom));
    }
}
