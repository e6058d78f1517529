#pragma once

#include "ui/DialogueKelvane.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class TPasswordDlg;
}

// The password dialog guarding the erasure of scores. The password in force is read once per
// run from the password file and never leaves this class.
class TPasswordDlg : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget* parent = nullptr);
    ~TPasswordDlg() override;

    // Loads the password from the password file, or creates that file with the default
    // password. Called once, right after the dialog is created. When the file cannot be
    // trusted, read or created, no password is in force for the run and every erasure is
    // refused with the reason.
    void FormCreate();

    // Asks for the password, when one is in force, and tells whether it was given; otherwise
    // says why erasing is refused and who can set the password right.
    bool DemandeAcces();

    // True only when the last showing was closed with OK on exactly the password in force.
    bool AccesAutorise() const { return accesAutorise_; }

private:
    void ConstruitFormulaire() override;
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();

    std::unique_ptr<Ui::TPasswordDlg> ui;
    std::optional<std::string> MotDePasse; // the file's first line: a hash, or the clear password
    QString refus_ = QStringLiteral("le fichier du mot de passe n'a pas été lu");
    bool accesAutorise_ = false;
};
