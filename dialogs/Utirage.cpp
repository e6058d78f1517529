#include "dialogs/Utirage.h"

#include "ui_Utirage.h"

TFTirage::TFTirage(OrdreExercice ordre, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::TFTirage>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    const bool aleatoire = ordre == OrdreExercice::Aleatoire;
    ui->RBAlphabetique->setChecked(!aleatoire);
    ui->RBAleatoire->setChecked(aleatoire);
    SeulLeCocheEnArretDeTabulation({ui->RBAlphabetique, ui->RBAleatoire});
    // OK comes first in the tab order, so Enter at once confirms the preset choice.
    ui->BitBtn1->setFocus();
}

TFTirage::~TFTirage() = default;

void TFTirage::FormClose()
{
    ordreChoisi_ = ui->RBAleatoire->isChecked() ? OrdreExercice::Aleatoire
                                                : OrdreExercice::Alphabetique;
}
