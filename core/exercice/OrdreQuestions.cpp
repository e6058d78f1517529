#include "core/exercice/OrdreQuestions.h"

#include <algorithm>
#include <chrono>

namespace {

// The drawn verb at positionTirage; none once the draw is over.
std::optional<std::size_t> VerbeTire(const EtatExercice& etat)
{
    if (etat.positionTirage >= etat.tirage.size())
        return std::nullopt;
    return etat.tirage[etat.positionTirage];
}

} // namespace

void DemarreParcours(EtatExercice& etat)
{
    const bool departValide = etat.departAlphabetique && *etat.departAlphabetique < etat.verbesDuFichier.size();
    etat.indiceVerbe = departValide ? etat.departAlphabetique : std::nullopt;
}

void PrepareTirage(EtatExercice& etat)
{
    RemetAZero(etat);
    etat.tirage.clear();
}

bool DejaTire(const EtatExercice& etat, int a, std::size_t v)
{
    const auto debut = etat.tirage.begin();
    const auto fin = debut + std::clamp<std::ptrdiff_t>(a, 0, std::ssize(etat.tirage));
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
    const int aTirer = std::min({std::max(etat.nombreATirer, 0), MaxTirage, NbVerbes(etat)});
    std::uniform_int_distribution<std::size_t> loi(
        0, std::max<std::size_t>(etat.verbesDuFichier.size(), 1) - 1);
    // The draw starts afresh, so that what an earlier, longer draw left never extends it.
    etat.tirage.clear();
    for (int a = 0; a < aTirer; ++a) {
        std::size_t v = 0;
        do
            v = loi(generateur);
        while (DejaTire(etat, a, v));
        etat.tirage.push_back(v);
    }
    etat.positionTirage = 0;
    etat.indiceVerbe = VerbeTire(etat);
}

void ChoisitVerbeSuivant(EtatExercice& etat)
{
    if (etat.ordre == OrdreExercice::Aleatoire) {
        // Once past the last drawn verb the draw is over, and stays so.
        if (etat.positionTirage < etat.tirage.size())
            ++etat.positionTirage;
        etat.indiceVerbe = VerbeTire(etat);
    } else {
        // From the empty form, the walk goes to the first verb.
        etat.indiceVerbe = etat.indiceVerbe ? *etat.indiceVerbe + 1 : 0;
    }
    const std::size_t nbVerbes = etat.verbesDuFichier.size();
    if (etat.indiceVerbe && *etat.indiceVerbe >= nbVerbes)
        etat.indiceVerbe = nbVerbes > 0 ? std::optional<std::size_t>(0) : std::nullopt;
}
