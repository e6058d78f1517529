#include "scores/ModificationsScores.h"

#include "core/Score.h"
#include "scores/AttenteDuVerrou.h"
#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "scores/UKv_sco.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TexteQt.h"

void EnregistreScore(const EtatExercice& etat, TFNomdlg& FNomdlg, TFormScore& FormScore,
                     const PolitiqueAttente& delais)
{
    FNomdlg.setCaptionEtInvite(QStringLiteral("Scores : enregistrer"),
                               QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    MontreModal(FNomdlg);
    if (!FNomdlg.NomValide())
        return;
    AjouteScore(NouveauScore(etat, FNomdlg.NomJoueur(), AujourdhuiLocal()), SystemePosix(),
                AttenteDuVerrou(QStringLiteral("L'enregistrement"), delais).Politique());
    MontreModal(FormScore);
}

void EffaceScores(TPasswordDlg& PasswordDlg, TFNomdlg& FNomdlg, TFormScore& FormScore,
                  const PolitiqueAttente& delais)
{
    // The file is only looked for here: no lock and no open file wait on the person answering
    // the dialogs, and the erasure reads the file again when it writes.
    if (!OuvreScores()) {
        AvertitAucunScore();
        return;
    }
    if (!PasswordDlg.DemandeAcces())
        return;
    FNomdlg.setCaptionEtInvite(QStringLiteral("Scores : effacer"),
                               QStringLiteral("Sélectionnez un nom dans la liste."));
    MontreModal(FNomdlg);
    if (!FNomdlg.NomValide())
        return;
    const std::string nom = FNomdlg.NomJoueur();
    if (!Confirme(QStringLiteral("Voulez-vous réellement effacer les scores de ") + VersQt(nom)
                  + QStringLiteral(" ?")))
        return;
    if (EffaceJoueur(nom, SystemePosix(), AttenteDuVerrou(QStringLiteral("L'effacement"), delais).Politique())
        == IssueEffacement::RenommageEchoue)
        Message(TypeMessage::Avertissement,
                QStringLiteral("Erreur lors du changement de nom du fichier !"));
    MontreModal(FormScore);
}
