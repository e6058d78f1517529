#include "core/OrdreQuestions.h"

#include <algorithm>
#include <chrono>

void DemarreParcours(EtatExercice& etat)
{
    const bool departValide = etat.DepartAlpha >= 1 && etat.DepartAlpha <= NbVerbes(etat);
    etat.NumVerbe = departValide ? etat.DepartAlpha : 0;
}

void PrepareTirage(EtatExercice& etat)
{
    RemiseAZero(etat);
    etat.ListeTirage.fill(0);
}

bool DejaTire(const EtatExercice& etat, int a, std::int32_t v)
{
    const auto debut = etat.ListeTirage.begin() + 1;
    const auto fin = debut + std::clamp(a - 1, 0, MaxTirage + 1);
    return std::find(debut, fin, v) != fin;
}

void TireVerbes(EtatExercice& etat)
{
    const auto graine = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 generateur(static_cast<std::mt19937::result_type>(graine));
    TireVerbes(etat, generateur);
}

void TireVerbes(EtatExercice& etat, std::mt19937& generateur)
{
    const int aTirer = std::min({std::max(etat.NbTirage, 0), MaxTirage, NbVerbes(etat)});
    std::uniform_int_distribution<std::int32_t> loi(1, std::max(NbVerbes(etat), 1));
    for (int a = 1; a <= aTirer; ++a) {
        std::int32_t v = 0;
        do
            v = loi(generateur);
        while (DejaTire(etat, a, v));
        etat.ListeTirage[static_cast<std::size_t>(a)] = v;
    }
    // The entry after the last drawn number closes the run, whatever an earlier draw left.
    std::fill(etat.ListeTirage.begin() + 1 + aTirer, etat.ListeTirage.end(), 0);
    etat.PosTirage = 1;
    etat.NumVerbe = etat.ListeTirage[1];
}

void VerbeSuivant(EtatExercice& etat)
{
    if (etat.Ordre == OrdreExercice::Aleatoire) {
        // The entry after the last drawn number is 0; never step past the closing entry.
        if (etat.PosTirage < MaxTirage + 1)
            ++etat.PosTirage;
        etat.NumVerbe = etat.ListeTirage[etat.PosTirage];
    } else {
        ++etat.NumVerbe;
    }
    if (etat.NumVerbe > NbVerbes(etat))
        etat.NumVerbe = NbVerbes(etat) > 0 ? 1 : 0;
}
