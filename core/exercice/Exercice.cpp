#include "core/exercice/Exercice.h"

#include "core/texte/Texte1252.h"
#include "core/verbes/Variantes.h"

#include <algorithm>
#include <string_view>

namespace {

// A field without a slash is its one form, matched exactly, spaces and all (an empty field
// expects the empty answer). A field with slashes accepts any of the forms it lists, and
// nothing else: an empty form is a stray slash, so a blank answer never scores through one.
bool EstUneDesVariantes(std::string_view reponse, std::string_view attendu)
{
    if (!ListeDesVariantes(attendu))
        return reponse == attendu;
    const std::vector<std::string_view> formes = Variantes(attendu);
    return !reponse.empty() && std::find(formes.begin(), formes.end(), reponse) != formes.end();
}

// 20 × bonnes / total, rounded to the nearest integer, an exact half going to the even one.
std::int32_t NoteSur20(std::int64_t bonnes, std::int64_t total)
{
    const std::int64_t numerateur = 20 * bonnes;
    std::int64_t quotient = numerateur / total;
    const std::int64_t resteDouble = 2 * (numerateur % total);
    if (resteDouble > total || (resteDouble == total && quotient % 2 != 0))
        ++quotient;
    return static_cast<std::int32_t>(quotient);
}

} // namespace

std::string RadicalDuFichier(LangueEtudiee langue)
{
    return langue == LangueEtudiee::Allemand ? "allemand" : "anglais";
}

const TableVerbes& TableDuMode(const EtatExercice& etat)
{
    return etat.mode == ModeExercice::Theme ? etat.verbesParTraduction : etat.verbesDuFichier;
}

std::int32_t NbVerbes(const EtatExercice& etat)
{
    return static_cast<std::int32_t>(etat.verbesDuFichier.size());
}

const Verbe& VerbeDemande(const EtatExercice& etat)
{
    return TableDuMode(etat).at(etat.indiceVerbe.value());
}

bool Verifie(EtatExercice& etat, const std::optional<std::string>& reponse,
             const std::string& attendu)
{
    ++etat.reponses;
    const bool juste = reponse && EstUneDesVariantes(EnMajuscules(*reponse), EnMajuscules(attendu));
    if (juste)
        ++etat.reponsesJustes;
    etat.note = NoteSur20(etat.reponsesJustes, etat.reponses);
    return juste;
}

void RemetAZero(EtatExercice& etat)
{
    static_cast<CompteursExercice&>(etat) = CompteursExercice{};
}
