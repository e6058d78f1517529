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

    // Asks for the password, when one is in force, and tells whether it was given; otherwise
    // says why erasing is refused and who can set the password right.
    bool DemandeAcces();

    // True only when the last showing was closed with OK on exactly the password in force.
    bool AccesAutorise() const { return accesAutorise_; }

    // The password of the last showing when it was accepted, for the keeper, which checks it
    // again with the erasure; empty otherwise.
    const std::string& MotDePasseAccorde() const { return motDePasseAccorde_; }

private:
    void ConstruitFormulaire() override;
    void PrepareAffichage() override;
    void ValideMotDePasse();
    void AnnuleSaisie();

    std::unique_ptr<Ui::DialogueMotDePasse> ui;
    std::optional<std::string> motDePasseLu_; // the file's first line: a hash, or the clear password
    QString refus_ = QStringLiteral("le fichier du mot de passe n'a pas été lu");
    std::string motDePasseAccorde_;
    bool parRegistre_ = false; // the keeper checks the password
    bool accesAutorise_ = false;
};
