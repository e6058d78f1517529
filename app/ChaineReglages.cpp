/*
 * Each method runs its dialog through MontreModal, then reads the answer while the dialog still
 * exists and stores it in the shared EtatExercice.
 */
#include "app/ChaineReglages.h"

#include "core/exercice/Exercice.h"
#include "dialogs/DialogueNombreATirer.h"
#include "dialogs/DialogueVerbeDepart.h"
#include "dialogs/DialogueLangue.h"
#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"
#include "ui/Modal.h"

#include <optional>

namespace {

// Valeur is deduced from both arguments, so a dialog's optional must wrap exactly the setting's
// type.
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
    MontreModal(dialogue);
    Retient(dialogue.LangueChoisie(), etat_.langue);
}

void ChaineReglages::DemandeMode()
{
    DialogueMode dialogue(etat_.mode);
    MontreModal(dialogue);
    Retient(dialogue.ModeChoisi(), etat_.mode);
}

void ChaineReglages::DemandeOrdre()
{
    DialogueOrdre dialogue(etat_.ordre);
    MontreModal(dialogue);
    Retient(dialogue.OrdreChoisi(), etat_.ordre);
}

void ChaineReglages::DemandeDepart()
{
    DialogueVerbeDepart dialogue(etat_);
    MontreModal(dialogue);
    // This setting can itself be empty: the outer optional tells a dialog left without an answer
    // from an answer that is an empty start.
    Retient(dialogue.DepartChoisi(), etat_.departAlphabetique);
}

void ChaineReglages::DemandeNombreATirer()
{
    DialogueNombreATirer dialogue;
    MontreModal(dialogue);
    Retient(dialogue.NombreChoisi(), etat_.nombreATirer);
}
