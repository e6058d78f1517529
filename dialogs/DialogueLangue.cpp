#include "dialogs/DialogueLangue.h"

#include "ui_DialogueLangue.h"

#include "ui/GereErreurs.h"
#include "ui/ImageSvg.h"
#include "ui/Lisibilite.h"

#include <QKeyEvent>

DialogueLangue::DialogueLangue(QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::DialogueLangue>())
{
    ui->setupUi(this);
    // The white background is the design's own, whatever the desktop's colours.
    for (QLabel* libelle : {ui->libelleAnglais, ui->libelleAllemand, ui->libelleConsigne})
        RendLisible(*libelle, QPalette::WindowText);
    DessineSvgALaDensite(*ui->drapeauAnglais, QStringLiteral(":/drapeau-anglais.svg"));
    DessineSvgALaDensite(*ui->drapeauAllemand, QStringLiteral(":/drapeau-allemand.svg"));
    connect(ui->drapeauAnglais, &QAbstractButton::clicked, this, Gere(this, &DialogueLangue::ChoisitAnglais));
    connect(ui->drapeauAllemand, &QAbstractButton::clicked, this, Gere(this, &DialogueLangue::ChoisitAllemand));
    // The dialog itself holds the focus at the opening: Qt would otherwise give it to the
    // first flag, and a stray Enter would choose English before the learner has seen a choice.
    setFocus();
}

DialogueLangue::~DialogueLangue() = default;

void DialogueLangue::keyPressEvent(QKeyEvent* evenement)
{
    // While no flag has the focus, the arrow keys reach the first or the last one (on a flag,
    // the flag moves the focus itself).
    switch (evenement->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        DialogueKelvane::keyPressEvent(evenement);
    }
}

void DialogueLangue::ChoisitAnglais() { Choisit(LangueEtudiee::Anglais); }

void DialogueLangue::ChoisitAllemand() { Choisit(LangueEtudiee::Allemand); }

void DialogueLangue::Choisit(LangueEtudiee langue)
{
    langueChoisie_ = langue;
    accept();
}
