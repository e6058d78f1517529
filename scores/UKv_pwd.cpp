#include "scores/UKv_pwd.h"

#include "Reglages.h"
#include "core/MotDePasse.h"
#include "ui/GereErreurs.h"
#include "ui/TexteQt.h"
#include "ui_UKv_pwd.h"

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::TPasswordDlg>()), MotDePasse(MotDePasseDefaut)
{
}

TPasswordDlg::~TPasswordDlg() = default;

void TPasswordDlg::ConstruitFormulaire()
{
    ui->setupUi(this);
    connect(ui->OKBtn, &QPushButton::clicked, this, Gere(this, &TPasswordDlg::OKBtnClick));
    connect(ui->CancelBtn, &QPushButton::clicked, this, Gere(this, &TPasswordDlg::CancelBtnClick));
}

void TPasswordDlg::FormCreate()
{
    ChargeMotDePasse(MotDePasse);
}

void TPasswordDlg::FormShow()
{
    accesAutorise_ = false;
    ui->Password->clear(); // every showing asks for the whole password again
    ui->Password->setFocus();
}

void TPasswordDlg::OKBtnClick()
{
    // Exact comparison, case and spaces included; a character outside Windows-1252 can match
    // nothing.
    const std::optional<std::string> saisi = DepuisQt(ui->Password->text());
    accesAutorise_ = saisi && *saisi == MotDePasse;
    ui->Password->clear();
    accept();
}

void TPasswordDlg::CancelBtnClick()
{
    accesAutorise_ = false;
    ui->Password->clear();
    reject();
}
