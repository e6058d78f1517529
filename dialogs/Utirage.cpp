#include "dialogs/Utirage.h"

#include "ui_Utirage.h"

TFTirage::TFTirage(bool aleatoire, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::TFTirage>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    ui->RBAlphabetique->setChecked(!aleatoire);
    ui->RBAleatoire->setChecked(aleatoire);
    SeulLeCocheEnArretDeTabulation({ui->RBAlphabetique, ui->RBAleatoire});
    // OK comes first in the tab order, so Enter at once confirms the preset choice.
    ui->BitBtn1->setFocus();
}

TFTirage::~TFTirage() = default;

void TFTirage::FormClose()
{
    aleatoireChoisi_ = ui->RBAleatoire->isChecked();
}
