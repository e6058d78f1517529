#include "dialogs/Utirage.h"

#include "ui_Utirage.h"

#include "core/Exercice.h"

#include <QAction>

TFTirage::TFTirage(EtatExercice& etat, QAction& Alphabtique1, QAction& Tirageausort1,
                   QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      etat_(etat), Alphabtique1_(Alphabtique1), Tirageausort1_(Tirageausort1),
      ui(std::make_unique<Ui::TFTirage>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

TFTirage::~TFTirage() = default;

void TFTirage::FormCreate()
{
    ui->RBAlphabetique->setChecked(Alphabtique1_.isChecked());
    ui->RBAleatoire->setChecked(Tirageausort1_.isChecked());
    SeulLeCocheEnArretDeTabulation({ui->RBAlphabetique, ui->RBAleatoire});
    // OK comes first in the tab order, so Enter at once confirms the preset choice.
    ui->BitBtn1->setFocus();
}

void TFTirage::FormClose()
{
    Alphabtique1_.setChecked(ui->RBAlphabetique->isChecked());
    Tirageausort1_.setChecked(ui->RBAleatoire->isChecked());
    etat_.Aleatoire = ui->RBAleatoire->isChecked();
}
