#include "scores/ModificationsScores.h"

#include "core/salle/Registre.h"
#include "core/scores/Score.h"
#include "scores/AttenteDuVerrou.h"
#include "scores/DialogueNom.h"
#include "scores/DialogueMotDePasse.h"
#include "scores/TableauScores.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TexteQt.h"

void EnregistreScore(const EtatExercice& etat, DialogueNom& dialogueNom, TableauScores& tableauScores,
                     const PolitiqueAttente& delais)
{
    dialogueNom.DonneTitreEtInvite(QStringLiteral("Scores : enregistrer"),
                               QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    MontreModal(dialogueNom);
    if (!dialogueNom.NomValide())
        return;
    AjouteScoreAuDossier(NouveauScore(etat, dialogueNom.NomJoueur(), AujourdhuiLocal()),
                         AttenteDuVerrou(QStringLiteral("L'enregistrement"), delais).Politique());
    MontreModal(tableauScores);
}

void EffaceScores(DialogueMotDePasse& dialogueMotDePasse, DialogueNom& dialogueNom, TableauScores& tableauScores,
                  const PolitiqueAttente& delais)
{
    // The file is only looked for here: no lock and no open file wait on the person answering
    // the dialogs, and the erasure reads the file again when it writes.
    if (!OuvreScores()) {
        AvertitAucunScore();
        return;
    }
    if (!dialogueMotDePasse.DemandeAcces())
        return;
    dialogueNom.DonneTitreEtInvite(QStringLiteral("Scores : effacer"),
                               QStringLiteral("Sélectionnez un nom dans la liste."));
    MontreModal(dialogueNom);
    if (!dialogueNom.NomValide())
        return;
    const std::string nom = dialogueNom.NomJoueur();
    if (!Confirme(QStringLiteral("Voulez-vous réellement effacer les scores de ") + VersQt(nom)
                  + QStringLiteral(" ?")))
        return;
    if (EffaceJoueurDuDossier(nom, dialogueMotDePasse.MotDePasseAccorde(),
                              AttenteDuVerrou(QStringLiteral("L'effacement"), delais).Politique())
        == IssueEffacement::RenommageEchoue)
        AfficheMessage(TypeMessage::Avertissement,
                QStringLiteral("Erreur lors du changement de nom du fichier !"));
    MontreModal(tableauScores);
}
