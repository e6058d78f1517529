#include "core/Exercice.h"

#include "core/Texte1252.h"

namespace {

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

const TableVerbes& TableDuMode(const EtatExercice& etat)
{
    return etat.ModeTheme ? etat.ListeTheme : etat.ListeVersion;
}

bool Verifie(EtatExercice& etat, const std::optional<std::string>& reponse,
             const std::string& attendu)
{
    ++etat.NbRep;
    const bool juste = reponse && EnMajuscules(*reponse) == EnMajuscules(attendu);
    if (juste)
        ++etat.BonRep;
    etat.Note = NoteSur20(etat.BonRep, etat.NbRep);
    return juste;
}

void RemiseAZero(EtatExercice& etat)
{
    etat.NbRep = 0;
    etat.BonRep = 0;
    etat.Note = 20;
}
