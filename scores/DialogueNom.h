#pragma once

#include "core/scores/Score.h"
#include "ui/DialogueKelvane.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class DialogueNom;
}

// The name dialog: the player types a name or picks one of the names of the score file.
// The caller asks with the caption and the prompt of its question.
class DialogueNom : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueNom(QWidget* parent = nullptr);
    ~DialogueNom() override;

    // Shows the dialog with this caption and prompt and answers the name typed or picked, in
    // Windows-1252, any length, once OK has taken a non-empty one; nothing when the player gives
    // up or the dialog is not shown.
    std::optional<std::string> Demande(const QString& titre, const QString& invite);

private:
    void ConstruitFormulaire() override;
    void PrepareAffichage() override;
    void ValideChoix();
    void ConstitueListeDesNoms();
    void RemplitListe(const std::vector<OctetsScore>& scores);
    void MontreInvite(const QString& texte, int gauche);

    std::unique_ptr<Ui::DialogueNom> ui;
    QString invite_;        // the caller's prompt
    QPoint placeInvite_;    // where the form puts the prompt
    std::optional<std::string> nomChoisi_;
};
