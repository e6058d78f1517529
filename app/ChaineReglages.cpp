#include "app/ChaineReglages.h"

#include "core/exercice/Exercice.h"
#include "dialogs/DialogueNombreATirer.h"
#include "dialogs/DialogueVerbeDepart.h"
#include "dialogs/DialogueLangue.h"
#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"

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
    DialogueLangue dialogue;
    Retient(dialogue.Demande(), etat_.langue);
}

void ChaineReglages::DemandeMode()
{
    DialogueMode dialogue(etat_.mode);
    Retient(dialogue.Demande(), etat_.mode);
}

void ChaineReglages::DemandeOrdre()
{
    DialogueOrdre dialogue(etat_.ordre);
    Retient(dialogue.Demande(), etat_.ordre);
}

void ChaineReglages::DemandeDepart()
{
    DialogueVerbeDepart dialogue(etat_);
    Retient(dialogue.Demande(), etat_.departAlphabetique);
}

void ChaineReglages::DemandeNombreATirer()
{
    DialogueNombreATirer dialogue;
    Retient(dialogue.Demande(), etat_.nombreATirer);
}
