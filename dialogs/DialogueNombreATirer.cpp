#include "dialogs/DialogueNombreATirer.h"

#include "ui_DialogueNombreATirer.h"

#include "ui/GereErreurs.h"
#include "ui/Lisibilite.h"

#include <algorithm>

DialogueNombreATirer::DialogueNombreATirer(QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::DialogueNombreATirer>())
{
    ui->setupUi(this);
    RendLisible(*ui->libelleInvite, QPalette::WindowText);
    connect(ui->champNombre, &ChampNombre::texteModifie, this, Gere(this, &DialogueNombreATirer::BorneLeNombre));
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
    ui->champNombre->setFocus();
}

DialogueNombreATirer::~DialogueNombreATirer() = default;

void DialogueNombreATirer::BorneLeNombre()
{
    // A number above the maximum never stays in the field, even while it is being typed.
    if (ui->champNombre->value() > ui->champNombre->maximum())
        ui->champNombre->setValue(ui->champNombre->maximum());
}

void DialogueNombreATirer::ConclutFermeture()
{
    nombreChoisi_ = std::clamp(ui->champNombre->value(), ui->champNombre->minimum(), ui->champNombre->maximum());
}
