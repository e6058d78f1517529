#include "dialogs/DialogueMode.h"

#include "ui_DialogueMode.h"

DialogueMode::DialogueMode(ModeExercice mode, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::DialogueMode>())
{
    ui->setupUi(this);
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
    const bool theme = mode == ModeExercice::Theme;
    ui->choixTheme->setChecked(theme);
    ui->choixVersion->setChecked(!theme);
    SeulLeCocheEnArretDeTabulation({ui->choixTheme, ui->choixVersion});
    (theme ? ui->choixTheme : ui->choixVersion)->setFocus();
}

DialogueMode::~DialogueMode() = default;

void DialogueMode::ConclutFermeture()
{
    modeChoisi_ = ui->choixTheme->isChecked() ? ModeExercice::Theme : ModeExercice::Version;
}
