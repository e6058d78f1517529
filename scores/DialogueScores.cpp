#include "scores/DialogueScores.h"

#include "shell/GereErreurs.h"

#include <QHideEvent>

int DialogueScores::exec()
{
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
