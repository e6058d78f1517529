#include "dialogs/UKvaleat.h"

#include "ui_UKvaleat.h"

#include "ui/GereErreurs.h"
#include "ui/Lisibilite.h"

#include <algorithm>

TFKvAleat::TFKvAleat(QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::TFKvAleat>())
{
    ui->setupUi(this);
    RendLisible(*ui->Label1, QPalette::WindowText);
    connect(ui->SpinEdit1, &ChampNombre::texteModifie, this, Gere(this, &TFKvAleat::SpinEdit1Change));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    ui->SpinEdit1->setFocus();
}

TFKvAleat::~TFKvAleat() = default;

void TFKvAleat::SpinEdit1Change()
{
    // A number above the maximum never stays in the field, even while it is being typed.
    if (ui->SpinEdit1->value() > ui->SpinEdit1->maximum())
        ui->SpinEdit1->setValue(ui->SpinEdit1->maximum());
}

void TFKvAleat::FormClose()
{
    nombreChoisi_ = std::clamp(ui->SpinEdit1->value(), ui->SpinEdit1->minimum(), ui->SpinEdit1->maximum());
}
