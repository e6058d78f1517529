#include "dialogs/DialogueOrdre.h"

#include "ui_DialogueOrdre.h"

DialogueOrdre::DialogueOrdre(OrdreExercice ordre, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::DialogueOrdre>())
{
    ui->setupUi(this);
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
    const bool aleatoire = ordre == OrdreExercice::Aleatoire;
    ui->choixAlphabetique->setChecked(!aleatoire);
    ui->choixAleatoire->setChecked(aleatoire);
    SeulLeCocheEnArretDeTabulation({ui->choixAlphabetique, ui->choixAleatoire});
    // OK comes first in the tab order, so Enter at once confirms the preset choice.
    ui->boutonOk->setFocus();
}

DialogueOrdre::~DialogueOrdre() = default;

void DialogueOrdre::ConclutFermeture()
{
    ordreChoisi_ = ui->choixAleatoire->isChecked() ? OrdreExercice::Aleatoire
                                                : OrdreExercice::Alphabetique;
}
