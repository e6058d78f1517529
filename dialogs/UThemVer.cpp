#include "dialogs/UThemVer.h"

#include "ui_UThemVer.h"

TFThemVer::TFThemVer(ModeExercice mode, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::TFThemVer>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    const bool theme = mode == ModeExercice::Theme;
    ui->RBTheme->setChecked(theme);
    ui->RBVersion->setChecked(!theme);
    SeulLeCocheEnArretDeTabulation({ui->RBTheme, ui->RBVersion});
    (theme ? ui->RBTheme : ui->RBVersion)->setFocus();
}

TFThemVer::~TFThemVer() = default;

void TFThemVer::FormClose()
{
    modeChoisi_ = ui->RBTheme->isChecked() ? ModeExercice::Theme : ModeExercice::Version;
}
