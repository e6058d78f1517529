#include "ui/DialogueScores.h"

#include "ui/GereErreurs.h"

#include <QHideEvent>

void DialogueScores::PrepareFormulaire()
{
    if (formulaireConstruit_)
        return;
    ConstruitFormulaire();
    formulaireConstruit_ = true;
}

int DialogueScores::exec()
{
    PrepareFormulaire();
    ExecuteGere([this] { FormShow(); });
    return QDialog::exec();
}

void DialogueScores::hideEvent(QHideEvent* evenement)
{
    // An explicit position stops the dialog from centring itself again at its next showing.
    if (!evenement->spontaneous())
        move(pos());
    QDialog::hideEvent(evenement);
}
