#include "scores/UKv_pwd.h"

#include "core/ErreurES.h"
#include "core/MotDePasse.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TexteQt.h"
#include "ui_UKv_pwd.h"

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::TPasswordDlg>())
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
    // Told when an erasure is asked for, the one moment the password matters: a pupil's start
    // in a class folder whose file is missing goes on quietly.
    try {
        std::string premiereLigne;
        ChargeMotDePasse(premiereLigne);
        MotDePasse = std::move(premiereLigne);
    } catch (const ErreurES& erreur) {
        refus_ = QString::fromUtf8(erreur.what());
    }
}

bool TPasswordDlg::DemandeAcces()
{
    if (!MotDePasse) {
        Message(TypeMessage::Avertissement,
                QStringLiteral("Les scores ne peuvent pas être effacés : aucun mot de passe n'est "
                               "en vigueur.\n")
                    + refus_
                    + QStringLiteral(".\nDemandez à votre professeur de vérifier ce fichier, ou de "
                                     "régler le mot de passe avec kelvane --mot-de-passe."));
        return false;
    }
    MontreModal(*this);
    return accesAutorise_;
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
    accesAutorise_ = saisi && MotDePasse && MotDePasseAccepte(*saisi, *MotDePasse);
    ui->Password->clear();
    accept();
}

void TPasswordDlg::CancelBtnClick()
{
    accesAutorise_ = false;
    ui->Password->clear();
    reject();
}
