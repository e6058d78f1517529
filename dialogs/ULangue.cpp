#include "dialogs/ULangue.h"

#include "ui_ULangue.h"

#include "ui/GereErreurs.h"
#include "ui/ImageSvg.h"
#include "ui/Lisibilite.h"

#include <QKeyEvent>

TFLangue::TFLangue(QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      SansBoutonDeTitre),
      ui(std::make_unique<Ui::TFLangue>())
{
    ui->setupUi(this);
    // The white background is the design's own, whatever the desktop's colours.
    for (QLabel* libelle : {ui->Label1, ui->Label2, ui->Label3})
        RendLisible(*libelle, QPalette::WindowText);
    DessineSvgALaDensite(*ui->IAnglais, QStringLiteral(":/drapeau-anglais.svg"));
    DessineSvgALaDensite(*ui->IAllemand, QStringLiteral(":/drapeau-allemand.svg"));
    connect(ui->IAnglais, &QAbstractButton::clicked, this, Gere(this, &TFLangue::IAnglaisClick));
    connect(ui->IAllemand, &QAbstractButton::clicked, this, Gere(this, &TFLangue::IAllemandClick));
    // The dialog itself holds the focus at the opening: Qt would otherwise give it to the
    // first flag, and a stray Enter would choose English before the learner has seen a choice.
    setFocus();
}

TFLangue::~TFLangue() = default;

void TFLangue::keyPressEvent(QKeyEvent* evenement)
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

void TFLangue::IAnglaisClick() { Choisit(LangueEtudiee::Anglais); }

void TFLangue::IAllemandClick() { Choisit(LangueEtudiee::Allemand); }

void TFLangue::Choisit(LangueEtudiee langue)
{
    langueChoisie_ = langue;
    accept();
}
