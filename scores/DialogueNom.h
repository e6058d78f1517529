#pragma once

#include "core/scores/Score.h"
#include "ui/DialogueKelvane.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class DialogueNom;
}

// The name dialog: the player types a name or picks one of the names of the score file.
// The caller sets the caption and the prompt, shows it, then reads NomValide and NomJoueur.
class DialogueNom : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueNom(QWidget* parent = nullptr);
    ~DialogueNom() override;

    void DonneTitreEtInvite(const QString& titre, const QString& invite);

    // True only when the dialog was closed with OK and a non-empty name.
    bool NomValide() const { return nomValide_; }
    // The name as typed or picked, in Windows-1252, any length; meaningful when NomValide().
    std::string NomJoueur() const { return nomJoueur_; }

private:
    void ConstruitFormulaire() override;
    void PrepareAffichage() override;
    void ValideChoix();
    void AnnuleSaisie();
    void ConstitueListeDesNoms();
    void RemplitListe(const std::vector<OctetsScore>& scores);
    void MontreInvite(const QString& texte, int gauche);

    std::unique_ptr<Ui::DialogueNom> ui;
    QString invite_;        // the caller's prompt
    QPoint placeInvite_;    // where the form puts the prompt
    bool nomValide_ = false;
    std::string nomJoueur_;
};
