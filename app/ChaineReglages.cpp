#include "app/ChaineReglages.h"

#include "core/Exercice.h"
#include "dialogs/UKvaleat.h"
#include "dialogs/UKvalpha.h"
#include "dialogs/ULangue.h"
#include "dialogs/UThemVer.h"
#include "dialogs/Utirage.h"
#include "ui/Modal.h"

#include <optional>

namespace {

template <typename Valeur>
void Retient(const std::optional<Valeur>& choix, Valeur& reglage)
{
    if (choix)
        reglage = *choix;
}

} // namespace

void ChaineReglages::DemandeLangue()
{
    TFLangue dialogue;
    MontreModal(dialogue);
    Retient(dialogue.LangueChoisie(), etat_.Langue);
}

void ChaineReglages::DemandeMode()
{
    TFThemVer dialogue(etat_.Mode);
    MontreModal(dialogue);
    Retient(dialogue.ModeChoisi(), etat_.Mode);
}

void ChaineReglages::DemandeOrdre()
{
    TFTirage dialogue(etat_.Ordre);
    MontreModal(dialogue);
    Retient(dialogue.OrdreChoisi(), etat_.Ordre);
}

void ChaineReglages::DemandeDepart()
{
    TFKvAlpha dialogue(etat_);
    MontreModal(dialogue);
    Retient(dialogue.DepartChoisi(), etat_.DepartAlpha);
}

void ChaineReglages::DemandeNombreATirer()
{
    TFKvAleat dialogue;
    MontreModal(dialogue);
    Retient(dialogue.NombreChoisi(), etat_.NbTirage);
}
