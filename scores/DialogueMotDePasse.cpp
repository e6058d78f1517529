#include "scores/DialogueMotDePasse.h"

#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/salle/Registre.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TexteQt.h"
#include "ui_DialogueMotDePasse.h"

DialogueMotDePasse::DialogueMotDePasse(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::DialogueMotDePasse>())
{
}

DialogueMotDePasse::~DialogueMotDePasse() = default;

void DialogueMotDePasse::ConstruitFormulaire()
{
    ui->setupUi(this);
    connect(ui->boutonOk, &QPushButton::clicked, this, Gere(this, &DialogueMotDePasse::ValideMotDePasse));
    connect(ui->boutonAnnuler, &QPushButton::clicked, this, Gere(this, &DialogueMotDePasse::AnnuleSaisie));
}

void DialogueMotDePasse::Initialise()
{
    // Told when an erasure is asked for, the one moment the password matters: a pupil's start
    // in a class folder whose file is missing goes on quietly.
    parRegistre_ = DossierGarde();
    if (parRegistre_)
        return;
    try {
        std::string premiereLigne;
        ChargeMotDePasse(premiereLigne);
        motDePasseLu_ = std::move(premiereLigne);
    } catch (const ErreurES& erreur) {
        refus_ = QString::fromUtf8(erreur.what());
    }
}

bool DialogueMotDePasse::DemandeAcces()
{
    if (!motDePasseLu_ && !parRegistre_) {
        AfficheMessage(TypeMessage::Avertissement,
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

void DialogueMotDePasse::PrepareAffichage()
{
    accesAutorise_ = false;
    motDePasseAccorde_.clear();
    ui->champMotDePasse->clear(); // every showing asks for the whole password again
    ui->champMotDePasse->setFocus();
}

void DialogueMotDePasse::ValideMotDePasse()
{
    // Exact comparison, case and spaces included; a character outside Windows-1252 can match
    // nothing.
    const std::optional<std::string> saisi = DepuisQt(ui->champMotDePasse->text());
    ui->champMotDePasse->clear();
    accept();
    accesAutorise_ = saisi
                  && (parRegistre_ ? MotDePasseAccepteParRegistre(*saisi)
                                   : motDePasseLu_ && MotDePasseAccepte(*saisi, *motDePasseLu_));
    if (accesAutorise_)
        motDePasseAccorde_ = *saisi;
}

void DialogueMotDePasse::AnnuleSaisie()
{
    accesAutorise_ = false;
    ui->champMotDePasse->clear();
    reject();
}
