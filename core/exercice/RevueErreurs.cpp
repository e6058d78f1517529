#include "core/exercice/RevueErreurs.h"

#include <algorithm>

namespace {

constexpr int ReponsesParVerbe = 3;

// The index of the verb in the table of the mode; none when the table does not hold it.
std::optional<std::size_t> IndiceDans(const EtatExercice& etat, const Verbe& verbe)
{
    const TableVerbes& table = TableDuMode(etat);
    const auto trouve = std::find(table.begin(), table.end(), verbe);
    if (trouve == table.end())
        return std::nullopt;
    return static_cast<std::size_t>(trouve - table.begin());
}

void DemandePremier(RevueErreurs& revue, EtatExercice& etat)
{
    revue.reponsesDuVerbe = 0;
    revue.verbeManque = false;
    revue.enCours = !revue.aRevoir.empty();
    etat.indiceVerbe = revue.enCours ? IndiceDans(etat, revue.aRevoir.front()) : std::nullopt;
}

// The verb the review asks was answered right in full: it is done with, whatever comes next.
bool VerbeRevu(const RevueErreurs& revue)
{
    return revue.enCours && revue.reponsesDuVerbe >= ReponsesParVerbe && !revue.verbeManque;
}

} // namespace

void NoteReponse(RevueErreurs& revue, const EtatExercice& etat, bool juste)
{
    ++revue.reponsesDuVerbe;
    if (juste) {
        if (revue.reponsesDuVerbe == ReponsesParVerbe && VerbeRevu(revue))
            revue.aRevoir.erase(revue.aRevoir.begin()); // the verb asked is the first
        return;
    }
    revue.verbeManque = true;
    const Verbe& verbe = VerbeDemande(etat);
    if (std::find(revue.aRevoir.begin(), revue.aRevoir.end(), verbe) == revue.aRevoir.end())
        revue.aRevoir.push_back(verbe);
}

bool RevuePossible(const RevueErreurs& revue)
{
    return !revue.aRevoir.empty();
}

void GardeVerbesCharges(RevueErreurs& revue, const EtatExercice& etat)
{
    std::erase_if(revue.aRevoir,
                  [&etat](const Verbe& verbe) { return !IndiceDans(etat, verbe); });
    ArreteRevue(revue);
}

void DemarreRevue(RevueErreurs& revue, EtatExercice& etat)
{
    RemetAZero(etat);
    DemandePremier(revue, etat);
}

void ChoisitErreurSuivante(RevueErreurs& revue, EtatExercice& etat)
{
    // A verb reviewed has left the list with its last answer.
    if (!VerbeRevu(revue))
        std::rotate(revue.aRevoir.begin(), revue.aRevoir.begin() + 1, revue.aRevoir.end());
    DemandePremier(revue, etat);
}

void ArreteRevue(RevueErreurs& revue)
{
    revue.enCours = false;
}
