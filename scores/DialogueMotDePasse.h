#pragma once

#include "ui/DialogueKelvane.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class DialogueMotDePasse;
}

// The password dialog guarding the erasure of scores. The password in force is read once per
// run from the password file and never leaves this class; in a class room, whose password file
// only the keeper reads, the keeper checks the password typed (core/salle/Registre.h).
class DialogueMotDePasse : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueMotDePasse(QWidget* parent = nullptr);
    ~DialogueMotDePasse() override;

    // Loads the password from the password file, or creates that file with the default
    // password. Called once, right after the dialog is created. When the file cannot be
    // trusted, read or created, no password is in force for the run and every erasure is
    // refused with the reason.
    void Initialise();

    // Asks for the password, when one is in force, and answers it once OK has taken exactly
    // the password in force: the erasure hands it to the keeper, which checks it again. Nothing
    // when it was not given; nothing either, without showing the dialog, when no password is in
    // force, after saying why erasing is refused and who can set the password right.
    std::optional<std::string> Demande();

private:
    void ConstruitFormulaire() override;
    void PrepareAffichage() override;
    void ValideMotDePasse();
    void AnnuleSaisie();

    std::unique_ptr<Ui::DialogueMotDePasse> ui;
    std::optional<std::string> motDePasseLu_; // the file's first line: a hash, or the clear password
    QString refus_ = QStringLiteral("le fichier du mot de passe n'a pas été lu");
    std::optional<std::string> motDePasseAccorde_; // the showing's answer, until Demande hands it over
    bool parRegistre_ = false; // the keeper checks the password
};
