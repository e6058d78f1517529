#include "dialogs/UThemVer.h"

#include "ui_UThemVer.h"

#include "core/Exercice.h"

#include <QAction>

TFThemVer::TFThemVer(EtatExercice& etat, QAction& Thme1, QAction& Version1, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      etat_(etat), Thme1_(Thme1), Version1_(Version1), ui(std::make_unique<Ui::TFThemVer>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

TFThemVer::~TFThemVer() = default;

void TFThemVer::FormCreate()
{
    ui->RBTheme->setChecked(Thme1_.isChecked());
    ui->RBVersion->setChecked(Version1_.isChecked());
    SeulLeCocheEnArretDeTabulation({ui->RBTheme, ui->RBVersion});
    (ui->RBTheme->isChecked() ? ui->RBTheme : ui->RBVersion)->setFocus();
}

void TFThemVer::FormClose()
{
    Thme1_.setChecked(ui->RBTheme->isChecked());
    Version1_.setChecked(ui->RBVersion->isChecked());
    etat_.ModeTheme = ui->RBTheme->isChecked();
}
