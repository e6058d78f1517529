#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>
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
    // password. Called once, right after the dialog is created, inside ExecuteGere: when the
    // file can neither be read nor created it throws ErreurES, the default password being in
    // force.
    void FormCreate();

    // True only when the last showing was closed with OK on exactly the password in force.
    bool AccesAutorise() const { return accesAutorise_; }

private:
    void ConstruitFormulaire() override;
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();

    std::unique_ptr<Ui::TPasswordDlg> ui;
    std::string MotDePasse;
    bool accesAutorise_ = false;
};
