#include "core/Exercice.h"

#include "core/Texte1252.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char SeparateurVariantes = '/';

// The expected field lists the accepted forms between slashes, and one of them must be typed
// exactly; a field without a slash is its one form. An empty form beside another is a stray
// slash, so a blank answer never scores through it; a field that holds no form at all (empty,
// or slashes only) expects the empty answer, as an empty field always did.
bool EstUneDesVariantes(std::string_view reponse, std::string_view attendu)
{
    bool uneFormeNonVide = false;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = std::min(attendu.find(SeparateurVariantes, debut), attendu.size());
        const std::string_view variante = attendu.substr(debut, fin - debut);
        if (!variante.empty()) {
            if (variante == reponse)
                return true;
            uneFormeNonVide = true;
        }
        if (fin == attendu.size())
            return reponse.empty() && !uneFormeNonVide;
        debut = fin + 1;
    }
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

const TableVerbes& TableDuMode(const EtatExercice& etat)
{
    return etat.ModeTheme ? etat.ListeTheme : etat.ListeVersion;
}

bool Verifie(EtatExercice& etat, const std::optional<std::string>& reponse,
             const std::string& attendu)
{
    ++etat.NbRep;
    const bool juste = reponse && EstUneDesVariantes(EnMajuscules(*reponse), EnMajuscules(attendu));
    if (juste)
        ++etat.BonRep;
    etat.Note = NoteSur20(etat.BonRep, etat.NbRep);
    return juste;
}

void RemiseAZero(EtatExercice& etat)
{
    static_cast<CompteursExercice&>(etat) = CompteursExercice{};
}
