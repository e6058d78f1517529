#include "ui/Modal.h"

#include "ui/FrappeAvantDialogue.h"
#include "ui/Terminaison.h"

#include <QDialog>

int MontreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return QDialog::Rejected;
    GardeLaFrappeAvantLesDialogues();
    return dialogue.exec();
}

bool OuvreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return false;
    GardeLaFrappeAvantLesDialogues();
    dialogue.setWindowModality(Qt::ApplicationModal);
    dialogue.show();
    return true;
}
