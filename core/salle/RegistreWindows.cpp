#include "core/salle/Registre.h"

#include "core/fichiers/Chemins.h"

#include <utility>

// Windows has no set-group-ID program, hence no keeper: a class folder there is guarded by its
// access lists (see the README), no table is kept, and every change is made directly.

bool DossierGarde(SystemeFichiers&)
{
    return false;
}

namespace {

std::string& CheminRegle()
{
    static std::string chemin;
    return chemin;
}

} // namespace

const std::string& CheminRegistre()
{
    return CheminRegle();
}

void ChangeCheminRegistre(std::string chemin)
{
    CheminRegle() = std::move(chemin);
}

ReponseRegistre DemandeAuRegistre(const RequeteRegistre&, const PolitiqueAttente&)
{
    throw ErreurES(CheminFichier(NomFichierScores), "Kelvane n'a pas de gardien du tableau sous Windows");
}

void AjouteScoreAuDossier(const Score& score, const PolitiqueAttente& politique)
{
    AjouteScore(score, SystemePosix(), politique);
}

IssueEffacement EffaceJoueurDuDossier(const std::string& nom, const std::string&,
                                      const PolitiqueAttente& politique)
{
    return EffaceJoueur(nom, SystemePosix(), politique);
}

bool MotDePasseAccepteParRegistre(const std::string&)
{
    return false;
}
