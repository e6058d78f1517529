#include "core/exercice/OrdreQuestions.h"

#include <algorithm>
#include <chrono>

namespace {

// The drawn verb at PosTirage; none once the draw is over.
std::optional<std::size_t> VerbeTire(const EtatExercice& etat)
{
    if (etat.PosTirage >= etat.ListeTirage.size())
        return std::nullopt;
    return etat.ListeTirage[etat.PosTirage];
}

} // namespace

void DemarreParcours(EtatExercice& etat)
{
    const bool departValide = etat.DepartAlpha && *etat.DepartAlpha < etat.ListeVersion.size();
    etat.NumVerbe = departValide ? etat.DepartAlpha : std::nullopt;
}

void PrepareTirage(EtatExercice& etat)
{
    RemiseAZero(etat);
    etat.ListeTirage.clear();
}

bool DejaTire(const EtatExercice& etat, int a, std::size_t v)
{
    const auto debut = etat.ListeTirage.begin();
    const auto fin = debut + std::clamp<std::ptrdiff_t>(a, 0, std::ssize(etat.ListeTirage));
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
    std::uniform_int_distribution<std::size_t> loi(
        0, std::max<std::size_t>(etat.ListeVersion.size(), 1) - 1);
    // The draw starts afresh, so that what an earlier, longer draw left never extends it.
    etat.ListeTirage.clear();
    for (int a = 0; a < aTirer; ++a) {
        std::size_t v = 0;
        do
            v = loi(generateur);
        while (DejaTire(etat, a, v));
        etat.ListeTirage.push_back(v);
    }
    etat.PosTirage = 0;
    etat.NumVerbe = VerbeTire(etat);
}

void VerbeSuivant(EtatExercice& etat)
{
    if (etat.Ordre == OrdreExercice::Aleatoire) {
        // Once past the last drawn verb the draw is over, and stays so.
        if (etat.PosTirage < etat.ListeTirage.size())
            ++etat.PosTirage;
        etat.NumVerbe = VerbeTire(etat);
    } else {
        // From the empty form, the walk goes to the first verb.
        etat.NumVerbe = etat.NumVerbe ? *etat.NumVerbe + 1 : 0;
    }
    const std::size_t nbVerbes = etat.ListeVersion.size();
    if (etat.NumVerbe && *etat.NumVerbe >= nbVerbes)
        etat.NumVerbe = nbVerbes > 0 ? std::optional<std::size_t>(0) : std::nullopt;
}
