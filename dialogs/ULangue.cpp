#include "dialogs/ULangue.h"

#include "ui_ULangue.h"

#include "core/Exercice.h"
#include "shell/GereErreurs.h"

#include <QMouseEvent>

namespace {

// A click on a picture, as a button counts one: the left button released over the picture
// it was pressed on (the press grabs the mouse, so the release comes back to that picture).
bool EstUnClic(const QWidget& image, const QEvent& evenement)
{
    if (evenement.type() != QEvent::MouseButtonRelease)
        return false;
    const auto& souris = static_cast<const QMouseEvent&>(evenement);
    return souris.button() == Qt::LeftButton && image.rect().contains(souris.position().toPoint());
}

} // namespace

TFLangue::TFLangue(EtatExercice& etat, QWidget* parent)
    : DialogueDeReglage(parent, SansBoutonDeTitre), etat_(etat), ui(std::make_unique<Ui::TFLangue>())
{
    ui->setupUi(this);
    // The flags are pictures, not buttons: their clicks are watched here.
    ui->IAnglais->installEventFilter(this);
    ui->IAllemand->installEventFilter(this);
}

TFLangue::~TFLangue() = default;

bool TFLangue::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == ui->IAnglais && EstUnClic(*ui->IAnglais, *evenement)) {
        Gere(this, &TFLangue::IAnglaisClick)();
        return true;
    }
    if (objet == ui->IAllemand && EstUnClic(*ui->IAllemand, *evenement)) {
        Gere(this, &TFLangue::IAllemandClick)();
        return true;
    }
    return DialogueDeReglage::eventFilter(objet, evenement);
}

void TFLangue::IAnglaisClick() { Choisit("anglais"); }

void TFLangue::IAllemandClick() { Choisit("allemand"); }

void TFLangue::Choisit(const char* langue)
{
    etat_.Langue = langue;
    accept();
}
